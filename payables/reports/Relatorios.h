#pragma once
// The creation of the payables program's statement and period reports for the report launcher.
//
//   // report 1, from the window's document:
//   pagar::DadosRelPagtos d = pagar::DadosDoDocumento(tela.doc);  // then overwrite shown texts
//   auto rel = pagar::CriaRelPagtos(banco, d, comum::CaminhoLogo(pastaDados));
//   // reports 4 to 8, after the period picker:
//   pagar::MontandoConsultaDoRelatorio(numero, banco, de, ate);
//   auto rel = pagar::CriaRelatorioPeriodo(numero, banco, de, ate, comum::CaminhoLogo(pastaDados));
#include "RelPagtos.h"
#include <QDate>
#include <QString>
#include <memory>

namespace comum {
class BancoDados;
class Relatorio;
} // namespace comum

namespace pagar {

std::unique_ptr<comum::Relatorio> CriaRelPagtos(comum::BancoDados& banco, const DadosRelPagtos& dados,
                                                const QString& caminhoLogo);

// 4 RelTesmira, 5 RelPagar, 6 RelReceber, 7 RelPagas, 8 RelRecebidas; nullptr for another number.
// The design reads Consulta when it runs, so the matching builder must have run just before.
std::unique_ptr<comum::Relatorio> CriaRelatorioPeriodo(int numero, comum::BancoDados& banco, const QDate& de,
                                                       const QDate& ate, const QString& caminhoLogo);

} // namespace pagar
