/*
 * Makes Portuguese (Brazil) the default for every QLocale built afterwards.
 */
#include "Localizacao.h"

#include <QLocale>

void configurarLocalizacao() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
