/*
 * Prints one of four account lists, payable, receivable, paid or received, from a single layout.
 * The type chooses the headings, the number given to RelPeriodo, the date shown and whether the
 * amounts use the credit or the debit fields. The constructor creates the fields, ReportStart
 * clears the running total, PreparaLinha adds each row to it and fills the fields, and
 * PreparaRodape writes the sums. Fields are found by name, so the credit or debit choice must
 * agree in all these places.
 */
#include "RelContas.h"
#include "core/VB.h"

namespace pagar {

namespace {

const QString Formato = QStringLiteral("##,##0.00");

// What differs between the four reports.
struct Variante {
    const char* titulo;
    const char* cabecalhoData;
    const char* cabecalhoNome;
    const char* cabecalhoValor;
    const char* tituloVazio;
    const char* caption;
};

// The report's number among the period reports, which names the rows it lists.
int NumeroDe(TipoRelContas t) {
    switch (t) {
    case TipoRelContas::Pagar:
        return 5;
    case TipoRelContas::Receber:
        return 6;
    case TipoRelContas::Pagas:
        return 7;
    // Leaves the switch for the final return, which also gives a result for a value outside the
    // enumeration.
    case TipoRelContas::Recebidas:
        break;
    }
    return 8;
}

Variante VarianteDe(TipoRelContas t) {
    switch (t) {
    case TipoRelContas::Pagas:
        return {"Contas Pagas", "Pagamento",    "Nome do Fornecedor",
                "Valor Pago",   "Contas Pagas", "Relatório de Contas Pagas"};
    case TipoRelContas::Pagar:
        return {"Contas a Pagar", "Data Vencto.",   "Nome do Fornecedor",
                "Vr. a Pagar",    "Contas à Pagar", "Relatório de Contas a Pagar"};
    case TipoRelContas::Recebidas:
        return {"Contas Recebidas", "Recebimento",      "Nome do Cliente",
                "Crédito",          "Contas Recebidas", "Relatório de Contas Recebidas"};
    case TipoRelContas::Receber:
    default:
        return {"Contas a Receber", "Data Vencto.",     "Nome do Cliente",
                "Vr. a Receber",    "Contas à Receber", "Relatório de Contas a Receber"};
    }
}

// The literals hold accented letters, as in "Relatório", so they are decoded as UTF-8.
QString T(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

// The base is built before tipo_ is set, so its arguments come from the parameter through free
// functions; credito() reads tipo_ and can be used only from the body on.
RelContas::RelContas(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& de, const QDate& ate,
                     TipoRelContas tipo)
    : RelPeriodo(banco, caminhoLogo, de, ate, NumeroDe(tipo), T(VarianteDe(tipo).titulo), T(VarianteDe(tipo).tituloVazio),
                 T(VarianteDe(tipo).caption)),
      tipo_(tipo) {
    const Variante v = VarianteDe(tipo);
    // Only one of the two value fields is created. PreparaLinha and PreparaRodape repeat this
    // choice and would otherwise name a field that does not exist.
    const QString campoValor = credito() ? QStringLiteral("CampoCredito") : QStringLiteral("CampoDebito");
    const QString somaValor = credito() ? QStringLiteral("SomaCredito") : QStringLiteral("SomaDebito");

    alturaTitulos(555);
    // The headings share their left edges with the detail fields below: 0, 1470, 3000, 6885 and
    // 8400. Move a column in both places, and in the footer for the last two.
    titulo(QStringLiteral("Label43"), {0, 30, 1395, 225}, T(v.cabecalhoData));
    titulo(QStringLiteral("Label48"), {1470, 30, 1515, 225}, QStringLiteral("Núm. Docto.")).alinhamento =
        comum::Alinhamento::Centro;
    titulo(QStringLiteral("Label44"), {3000, 30, 3855, 225}, T(v.cabecalhoNome));
    titulo(QStringLiteral("Label45"), {6885, 30, 1515, 225}, T(v.cabecalhoValor)).alinhamento =
        comum::Alinhamento::Centro;
    titulo(QStringLiteral("Label47"), {8400, 30, 1515, 225}, QStringLiteral("Saldo")).alinhamento =
        comum::Alinhamento::Centro;

    comum::Secao& d = detalhe();
    Texto(d.campo(QStringLiteral("CampoDataVencto"), {0, 0, 1395, 285}), 9);
    // Starts at 975, within the date field's width of 1395, so the weekday prints beside the date
    // under the same heading.
    Texto(d.campo(QStringLiteral("CampoDiaSemana"), {975, 0, 585, 285}), 9);
    Texto(d.campo(QStringLiteral("CampoDocto"), {1470, 0, 1485, 285}), 9, comum::Alinhamento::Centro);
    Texto(d.campo(QStringLiteral("CampoNome"), {3000, 0, 3855, 285}), 9);
    Texto(d.campo(campoValor, {6885, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    Texto(d.campo(QStringLiteral("CampoSaldo"), {8400, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    for (const QString& nome :
         {QStringLiteral("CampoDataVencto"), QStringLiteral("CampoDiaSemana"), QStringLiteral("CampoDocto"),
          QStringLiteral("CampoNome"), campoValor, QStringLiteral("CampoSaldo")})
        adicionaCampo(nome);

    comum::Secao& pf = rodapePagina();
    // Same left edge and width as the value column, so the sum stands under its amounts.
    Texto(pf.campo(somaValor, {6885, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
    Texto(pf.campo(QStringLiteral("SomaSaldo"), {8400, 0, 1515, 285}), 9, comum::Alinhamento::Direita);
}

// True for the two customer reports, whose amounts are credits; false for the two supplier ones.
bool RelContas::credito() const {
    return tipo_ == TipoRelContas::Recebidas || tipo_ == TipoRelContas::Receber;
}

void RelContas::ReportStart() {
    // Without this a second run would start from the balance the first one ended with.
    total_ = comum::Moeda();
    RelPeriodo::ReportStart();
}

void RelContas::PreparaLinha(const LinhaConsulta& l) {
    // The builders put only rows of the report's kind here; another row shows its date alone and
    // adds nothing.
    const bool doTipo = l.Credito == credito();
    const bool pagas = tipo_ == TipoRelContas::Pagas || tipo_ == TipoRelContas::Recebidas;
    // Settled accounts are listed by the day they were paid, open ones by the day they fall due;
    // the weekday follows the same date.
    const QDate data = pagas ? l.DataPagto : l.DataVencto;
    // Added before CampoSaldo is written, so a row's balance includes its own value: rows of 100
    // and 50.50 show 100 and 150.50.
    if (doTipo) total_ += l.Valor;
    defineCampo(QStringLiteral("CampoDataVencto"), TextoData(data));
    defineCampo(QStringLiteral("CampoDiaSemana"), TextoSemana(data));
    defineCampo(QStringLiteral("CampoDocto"), doTipo ? l.NumeroDocumento : QString());
    defineCampo(QStringLiteral("CampoNome"), doTipo ? l.Nome : QString());
    defineCampo(credito() ? QStringLiteral("CampoCredito") : QStringLiteral("CampoDebito"),
                doTipo ? comum::Format(l.Valor, Formato) : QString());
    defineCampo(QStringLiteral("CampoSaldo"), comum::Format(total_, Formato));
}

// The sums come from the caller, not from total_. Since the amounts are all of one kind, the
// balance column gets the same sum as the value column.
void RelContas::PreparaRodape(const comum::Moeda& creditoImpresso, const comum::Moeda& debitoImpresso) {
    const comum::Moeda soma = credito() ? creditoImpresso : debitoImpresso;
    controle(credito() ? QStringLiteral("SomaCredito") : QStringLiteral("SomaDebito")).texto = SomaTexto(soma);
    controle(QStringLiteral("SomaSaldo")).texto = SomaTexto(soma);
}

} // namespace pagar
