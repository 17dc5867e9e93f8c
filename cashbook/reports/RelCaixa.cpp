#include "RelCaixa.h"

namespace caixa {

RelCaixa::RelCaixa(comum::BancoDados& banco, const QString& caminhoLogo, Visao visao, comum::Moeda saldoInicial,
                   const QDate& inicio, const QDate& fim)
    : banco_(banco), logo_(caminhoLogo), visao_(visao), saldoInicial_(saldoInicial), inicio_(inicio), fim_(fim) {}
void RelCaixa::ReportStart() {}
void RelCaixa::FetchData(bool& eof) {
    eof = true;
}
void RelCaixa::Format(comum::Secao&) {}
void RelCaixa::AfterPrint(comum::Secao&) {}

RelCaixaMarca::RelCaixaMarca(comum::BancoDados& banco, const QString& caminhoLogo) : banco_(banco), logo_(caminhoLogo) {}
void RelCaixaMarca::ReportStart() {}
void RelCaixaMarca::FetchData(bool& eof) {
    eof = true;
}
void RelCaixaMarca::Format(comum::Secao&) {}
void RelCaixaMarca::AfterPrint(comum::Secao&) {}

} // namespace caixa
