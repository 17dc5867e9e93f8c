/*
 * Lists credits and debits row by row, with a balance that accumulates down the list. The
 * constructor lays out the headings, detail fields and page-footer sums under fixed names, and the
 * other methods fill them by those same names. ReportStart clears the two running totals,
 * PreparaLinha adds each row to one of them before showing their difference, and PreparaRodape
 * writes the sums its caller hands over.
 */
#include "RelTesmira.h"
#include "core/VB.h"

namespace pagar {

namespace {

const QString Formato = QStringLiteral("##,##0.00");

} // namespace

RelTesmira::RelTesmira(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& de, const QDate& ate)
    : RelPeriodo(banco, caminhoLogo, de, ate, 4, QStringLiteral("Contas a Pagar e Receber"),
                 QStringLiteral("Contas à Pagar e Receber"), QStringLiteral("Relatório de Contas a Pagar e Receber")) {
    titulo(QStringLiteral("Label43"), {0, 30, 1395, 225}, QStringLiteral("Data Vencto."));
    titulo(QStringLiteral("Label44"), {1515, 30, 3855, 225}, QStringLiteral("Cliente/Fornecedor"));
    titulo(QStringLiteral("Label45"), {5355, 30, 1515, 225}, QStringLiteral("Crédito")).alinhamento =
        comum::Alinhamento::Centro;
    titulo(QStringLiteral("Label46"), {6870, 30, 1515, 225}, QStringLiteral("Débito")).alinhamento =
        comum::Alinhamento::Centro;
    titulo(QStringLiteral("Label47"), {8400, 30, 1515, 225}, QStringLiteral("Saldo")).alinhamento =
        comum::Alinhamento::Centro;

    // The amount fields share left edge and width with the footer sums so the figures line up;
    // 5355 + 1515 = 6870, where the debit column begins.
    comum::Secao& d = detalhe();
    Texto(d.campo(QStringLiteral("CampoDataVencto"), {0, 0, 1395, 285}), 9);
    Texto(d.campo(QStringLiteral("CampoDiaSemana"), {975, 0, 585, 285}), 9);
    Texto(d.campo(QStringLiteral("CampoNome"), {1515, 0, 3855, 285}), 9);
    Texto(d.campo(QStringLiteral("CampoCredito"), {5355, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    Texto(d.campo(QStringLiteral("CampoDebito"), {6870, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    Texto(d.campo(QStringLiteral("CampoSaldo"), {8400, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    // These names must match the ones given to campo above and to defineCampo in PreparaLinha,
    // since fields are found by text.
    for (const char* nome :
         {"CampoDataVencto", "CampoDiaSemana", "CampoNome", "CampoCredito", "CampoDebito", "CampoSaldo"})
        adicionaCampo(QString::fromLatin1(nome));

    comum::Secao& pf = rodapePagina();
    Texto(pf.campo(QStringLiteral("SomaCredito"), {5355, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    Texto(pf.campo(QStringLiteral("SomaDebito"), {6870, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    Texto(pf.campo(QStringLiteral("SomaSaldo"), {8400, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
}

void RelTesmira::ReportStart() {
    // Without this reset, a second run of the same object would start from the first run's
    // balance.
    credito_ = debito_ = comum::Moeda();
    RelPeriodo::ReportStart();
}

void RelTesmira::PreparaLinha(const LinhaConsulta& l) {
    const QString valor = comum::Format(l.Valor, Formato);
    // The row must be added before CampoSaldo is written: a credit of 100 followed by a debit of
    // 30 shows 100, then 70.
    if (l.Credito)
        credito_ += l.Valor;
    else
        debito_ += l.Valor;
    defineCampo(QStringLiteral("CampoDataVencto"), TextoData(l.DataVencto));
    defineCampo(QStringLiteral("CampoDiaSemana"), TextoSemana(l.DataVencto));
    defineCampo(QStringLiteral("CampoNome"), l.Nome);
    defineCampo(QStringLiteral("CampoCredito"), l.Credito ? valor : QString());
    defineCampo(QStringLiteral("CampoDebito"), l.Credito ? QString() : valor);
    defineCampo(QStringLiteral("CampoSaldo"), comum::Format(credito_ - debito_, Formato));
}

// Uses the amounts passed in, not credito_ and debito_, which accumulate from ReportStart onwards.
void RelTesmira::PreparaRodape(const comum::Moeda& creditoImpresso, const comum::Moeda& debitoImpresso) {
    controle(QStringLiteral("SomaCredito")).texto = SomaTexto(creditoImpresso);
    controle(QStringLiteral("SomaDebito")).texto = SomaTexto(debitoImpresso);
    controle(QStringLiteral("SomaSaldo")).texto = SomaTexto(creditoImpresso - debitoImpresso);
}

} // namespace pagar
