#pragma once

#include "Tipo.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace db {

// A result column: its name as the server reports it and its type.
struct Coluna {
  QString nome;
  Tipo tipo = Tipo::Desconhecido;
};

// Connection parameters, as the BDE-style "KEY=value" list of a database component:
// "SERVER NAME", "USER NAME", "PASSWORD" and the like. Keys compare in upper case.
using Parametros = QMap<QString, QString>;
Parametros parametrosDeLinhas(const QStringList& linhas);

// One prepared statement of a connection. Values come and go as QVariant: numbers as
// qlonglong or double, texts as QString, dates as QDateTime when bound and as days
// (double) in rows of a DATE column, blobs as QByteArray.
class Comando {
 public:
  virtual ~Comando() = default;

  // Names of the statement's parameters, upper case, each once, in order of appearance.
  virtual const QStringList& parametros() const = 0;
  virtual void ligar(int indice, const QVariant& valor) = 0;

  // Runs the statement. A query then yields its rows through proxima().
  virtual void executar() = 0;
  virtual bool retornaLinhas() const = 0;
  virtual const QVector<Coluna>& colunas() const = 0;
  // Fills colunas().size() values into linha; false once the rows are over.
  virtual bool proxima(QVariant* linha) = 0;
  virtual qint64 linhasAfetadas() const = 0;
  // Ends a read that was not run to its end, releasing what it holds.
  virtual void encerrar() = 0;
  virtual const QString& sql() const = 0;
};

// One session on a database server.
class Conexao {
 public:
  virtual ~Conexao() = default;

  virtual std::unique_ptr<Comando> preparar(const QString& sql) = 0;
  virtual void iniciarTransacao() = 0;
  virtual void confirmar() = 0;
  virtual void desfazer() = 0;
  virtual bool emTransacao() const = 0;
  virtual QString usuario() const = 0;
  virtual QString driver() const = 0;
  // The server went away under this session: a new one is needed.
  virtual bool perdida() const { return false; }
};

// Binds the values the statement names (keys in any case); the others stay unbound.
void ligarPorNome(Comando& comando, const QVariantMap& valores);
// Prepares, binds and runs a statement; the rows it changed.
qint64 executarCom(Conexao& conexao, const QString& sql, const QVariantMap& valores);

// Drivers by name ("EMBUTIDO", the default, and "ORACLE"), so that a database component
// chooses its engine from its parameter list ("DRIVER NAME").
using FabricaConexao = std::function<std::shared_ptr<Conexao>(const Parametros&)>;
void registrarDriver(const QString& nome, FabricaConexao fabrica);
std::shared_ptr<Conexao> conectar(const Parametros& parametros);

// The sessions open in the process, by their native handle (the Conexao's address): a
// host hands its session to a plug-in as that handle, and the plug-in adopts it only
// when it is a live session of this process.
void registrarSessao(const std::shared_ptr<Conexao>& sessao);
std::shared_ptr<Conexao> sessaoDoHandle(const void* handle);

}  // namespace db
