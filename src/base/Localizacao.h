#pragma once

// Numbers and dates as the plant's Brazilian desktops showed them: the process-wide
// locale becomes Portuguese (Brazil), so "dd/MM/yyyy", decimal comma and thousands dot.
void configurarLocalizacao();
