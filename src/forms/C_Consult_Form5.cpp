/*
 * Extends the single-form base into an inquiry window. It adds a divider and four buttons after
 * the tool bar's existing ones, and lets the window be maximised. Grids opt into sorting by a
 * title click through ordenarPorTitulo, which forwards to the shared ordering routine.
 */
#include "C_Consult_Form5.h"

#include "Grade.h"
#include "OrdenacaoGrade.h"

#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  B_Sair->setToolTip(tr("Fechar a janela"));
  Panel_ToolBar->adicionarDivisor();
  B_Localiza = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"),
                                             QStyle::SP_FileDialogContentsView);
  b_detalhe = Panel_ToolBar->adicionarBotao(QStringLiteral("b_detalhe"), tr("&Detalhes"), tr("Exibir detalhes do item selecionado"),
                                            QStyle::SP_FileDialogDetailedView);
  b_imprime = Panel_ToolBar->adicionarBotao(QStringLiteral("b_imprime"), tr("&Imprime"), tr("Imprimir os dados da consulta"),
                                            QStyle::SP_FileIcon);
  b_grafico = Panel_ToolBar->adicionarBotao(QStringLiteral("b_grafico"), tr("&Gráfico"), tr("Exibir o gráfico da consulta"),
                                            QStyle::SP_FileDialogInfoView);
  // The chart button exists so screens can reach it by name, but it stays hidden until a screen
  // shows it.
  b_grafico->hide();
}

void TF_Consult_Form5::CliqueTitulo(Grade* grade, int coluna) { ordenacao::CliqueTitulo(grade, coluna); }

void TF_Consult_Form5::ordenarPorTitulo(Grade* grade) {
  // Each call adds one more connection, so a second call for the same grid runs CliqueTitulo twice
  // per click; the connection ends with this window or the grid.
  connect(grade, &Grade::cliqueTitulo, this, [this, grade](int coluna) { CliqueTitulo(grade, coluna); });
}
