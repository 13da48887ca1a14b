#pragma once

#include <QString>

// What the loading station tells the scale routines about itself before each reading:
// its mode, the product being weighed and the plant's switches for weighing.
struct ContextoPesagem {
  bool estorno = false;                    // reversal mode: scale readings are ignored
  bool possuiLinhaProducao = true;
  bool produtoCarregado = false;           // a product is loaded for weighing
  bool codigoProdutoInformado = true;      // a product code is entered (traceable labels)
  bool utilizaEtiquetaRast = false;        // sales parameter utiliza_etiqueta_rast = 1
  bool desabEstabilizacaoPesagem = false;  // sales parameter desab_estabilizacao_pesagem = 1
  bool pesaAutomatico = false;             // automatic weighing (cbPesaAutomatico)
  bool utilizaRFID = false;
  bool tagRFIDLida = false;
  double limitePeso = 0;                   // the product's limite_peso
  QString origemEtiqueta;                  // label origin; "T" takes the net weight
};
