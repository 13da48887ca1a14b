#pragma once

// The ERP's server routines (packages and functions) as routines of the embedded
// engine. Connections register the routines known when they open, so the host program
// and the tests install them before opening any database.
namespace erp {

// Registers every routine for the whole process; calling it again does nothing.
void instalarRotinas();

}  // namespace erp
