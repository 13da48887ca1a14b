#pragma once

// A plant whose company 1 reaches the registry through a gateway simulator on 127.0.0.1,
// with the session working for company 1.
#include "PlantaIntegracao.h"
#include "simuladores/SimuladorSefaz.h"

class PlantaSefaz : public PlantaIntegracao {
 public:
  static inline const QString kCnpjEmpresa = QStringLiteral("31456789000140");
  static inline const QString kUsuarioGateway = QStringLiteral("edoc");
  static inline const QString kSenhaGateway = QStringLiteral("S3nh4-Do-Gateway");

  // Credentials and delay are set before escutar. Port 0 lets the system pick a free port, which
  // servidor().porta() reads back into EDOC_PORTA, so the INSERT has to come after the simulator
  // listens. The 5000 ms delay is longer than the 1500 ms gateway deadline written by
  // PlantaIntegracao.
  PlantaSefaz() {
    sefaz.exigirCredenciais(kUsuarioGateway, kSenhaGateway);
    sefaz.atrasoMs = 5000;
    const bool escuta = sefaz.escutar(0);
    // The call is kept outside Q_ASSERT so that it still runs in builds where assertions are
    // compiled out.
    Q_ASSERT(escuta);
    executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'Matriz', '31.456.789/0001-40')"),
              QStringLiteral("INSERT INTO TAVRO_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) "
                             "VALUES (1, ' 127.0.0.1 ', '%1', 'GRUPO 1', '%2', '%3')")
                  .arg(sefaz.servidor().porta())
                  .arg(kUsuarioGateway, kSenhaGateway),
              QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;")});
  }

  // A customer of the register: its CNPJ (formatted as the ERP keeps it), state, kind.
  void cliente(int codigo, const QString& cnpj, const QString& fantasia, const QString& tipo = QStringLiteral("J"),
               const QString& ie = QString()) {
    // An empty ie becomes SQL NULL, and any other value is quoted. Every customer is put in MT,
    // and fantasia fills both names, with " LTDA" appended to the legal one: "ATIVO" gives 'ATIVO
    // LTDA'.
    executar({QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF, TIPO_PESSOA, "
                             "INSCRICAO_ESTADUAL) VALUES (%1, '%2 LTDA', '%2', '%3', 'MT', '%4', %5)")
                  .arg(codigo)
                  .arg(fantasia, cnpj, tipo, ie.isEmpty() ? QStringLiteral("NULL") : u'\'' + ie + u'\'')});
  }

  SimuladorSefaz sefaz;
};
