#pragma once

namespace db {
class Query;
}

namespace tavro {

// Whether the record being edited differs from what was read: each field's new and old
// value compared as text (a blob by its bytes); in an inserted record any non-null field
// counts. A record in browse state is unchanged.
bool RegistroAlterado(const db::Query* query);

}  // namespace tavro
