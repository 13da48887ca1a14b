#pragma once

// The library's life in the host's process: created when it loads, attached to the
// host's session by DBSync, showing the manifest list for Ex_F_ExpedicaoNovo, and freed
// by LibExit. The exports call these.
namespace biblioteca {

// Creates the singletons in their order (the four search dialogs, the error window, the
// data module) and the process's date format. Does nothing when they exist, or when the
// host has no application object yet (DBSync tries again).
void inicializar();

// Adopts the host's session (the handle is the address of one of its open sessions),
// reads the parameters the host left in the session table and selects the language.
void DBSync(const void* handle);

// Opens the manifest list: modal after the server-clock check, or non-modal at once.
void Ex_F_ExpedicaoNovo(bool modal);

// Frees the singletons in their creation order and leaves every global null.
void LibExit();

}  // namespace biblioteca
