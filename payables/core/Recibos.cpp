/*
 * Gathers from the database and the caller's texts what a numbered receipt prints, and reserves
 * its number. The payer comes from PagadorCliente when selling or PagadorEmpresa when buying, and
 * goes with the sentence of FraseCorrespondencia into TextoDoRecibo, which builds the body.
 * UltimoRecibo and ProximoRecibo give a provisional number; ReservandoRecibo later compares the
 * counter with the one read then, so the caller must keep UltimoLido between the two steps.
 */
#include "Recibos.h"
#include "core/BancoDados.h"
#include "core/Extenso.h"
#include "core/Numeracao.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <optional>

namespace pagar {

namespace {

// A field left blank can hold its bare mask instead of an empty text. The comparisons are exact,
// so each mask must match the stored one character for character, or the blanks would be printed
// as data.
const QString MascaraCpf = QStringLiteral("___.___.___-__");
const QString MascaraCnpj = QStringLiteral("__.___.___/____-__");
const QString MascaraCep = QStringLiteral("__.___-___");
const QString MascaraTelefone = QStringLiteral("(0__) __ ____-____");

QString SemMascara(const QString& valor, const QString& mascara) {
    return valor == mascara ? QString() : valor;
}

// The two numbers of a person, each empty when absent.
std::pair<QString, QString> NumerosDaPessoa(bool PessoaFisica, const QString& CGC, const QString& IE) {
    QString primeiro, segundo;
    if (PessoaFisica) {
        // The mask tested follows the kind of person, so PessoaFisica must agree with the way the
        // CGC was filled in. IE has no mask and counts as absent only when empty.
        if (CGC != MascaraCpf) primeiro = QStringLiteral("CPF ") + CGC;
        if (!IE.isEmpty()) segundo = QStringLiteral("RG nº ") + IE;
    } else {
        if (CGC != MascaraCnpj) primeiro = QStringLiteral("CNPJ ") + CGC;
        if (!IE.isEmpty()) segundo = QStringLiteral("Inscr. Est. nº ") + IE;
    }
    return {primeiro, segundo};
}

// The " e " appears only between two numbers; one alone is returned bare, and two empty ones give
// an empty text, which IdentificacaoRecibo tests for.
QString Juntos(const std::pair<QString, QString>& numeros) {
    if (!numeros.first.isEmpty() && !numeros.second.isEmpty())
        return numeros.first + QStringLiteral(" e ") + numeros.second;
    return numeros.first.isEmpty() ? numeros.second : numeros.first;
}

// The columns of a person the receipts print, from the first row (by code) the condition finds.
struct LinhaPessoa {
    QString Nome, CGC, IE;
    bool PessoaFisica = false;
};

const QString PorNome = QStringLiteral("Nome = ? AND Tipo = ?");

std::optional<LinhaPessoa> LinhaDePessoa(comum::BancoDados& banco, const QString& condicao,
                                         const QVariantList& parametros) {
    // The condition becomes part of the SQL text, so it must be fixed text with its values bound
    // through parametros. Ordering by Codigo makes a name shared by several people resolve to the
    // lowest code each time.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Nome, CGC, IE, PessoaFisica FROM Clientes WHERE %1 ORDER BY Codigo LIMIT 1")
            .arg(condicao),
        parametros);
    if (!q.next()) return std::nullopt;
    return LinhaPessoa{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0};
}

QString ColunaDoContador(bool ModoVenda) {
    return comum::ColunaDoContador(ModoVenda ? comum::Contador::ReciboClientes : comum::Contador::ReciboTerceiros);
}

} // namespace

QString ValorExtenso(const QString& Valor, bool Troca, const comum::NomesMoeda& nomes) {
    return comum::ValorPorExtenso(Valor, Troca, nomes);
}

QString ProximoRecibo(const QString& Ultimo, bool ModoVenda) {
    return comum::ProximoNumero(Ultimo, ModoVenda ? QStringLiteral("R") : QStringLiteral("D"));
}

QString IdentificacaoRecibo(bool PessoaFisica, const QString& CGC, const QString& IE) {
    const QString t = Juntos(NumerosDaPessoa(PessoaFisica, CGC, IE));
    // The closing ", " lets TextoDoRecibo go straight on with "a importância de"; without numbers
    // the sentence reads "Recebemos de Ana, a importância de", with no doubled comma.
    return t.isEmpty() ? QString() : t + QStringLiteral(", ");
}

bool PagadorCliente(comum::BancoDados& banco, qint64 CodigoCliente, const QString& NomeMostrado,
                    PagadorRecibo& pagador) {
    const auto porCodigo = LinhaDePessoa(banco, QStringLiteral("Codigo = ? AND Tipo = 0"), {CodigoCliente});
    // The document's customer is required even if the shown name would find another one; on false
    // pagador is left untouched.
    if (!porCodigo) return false;
    // A name typed differently from any customer's falls back on the document's own customer.
    const LinhaPessoa linha = LinhaDePessoa(banco, PorNome, {NomeMostrado, 0}).value_or(*porCodigo);
    pagador.Nome = linha.Nome;
    pagador.Identificacao = IdentificacaoRecibo(linha.PessoaFisica, linha.CGC, linha.IE);
    return true;
}

PagadorRecibo PagadorEmpresa(comum::BancoDados& banco) {
    PagadorRecibo p;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome, CGC, IE FROM DadosEmpresa"));
    if (q.next()) {
        p.Nome = q.value(0).toString();
        // Passing false selects the CNPJ wording and mask. With no company row both fields stay
        // empty.
        p.Identificacao = IdentificacaoRecibo(false, q.value(1).toString(), q.value(2).toString());
    }
    return p;
}

QString FraseCorrespondencia(bool ModoVenda, int TotalParcelas, int Posicao, const QString& NumeroDocumento) {
    const QString numero = NumeroDocumento.trimmed();
    // A single instalment is worded as full payment and Posicao is ignored.
    if (TotalParcelas == 1)
        return (ModoVenda
                    ? QStringLiteral("Corresponde ao pagamento integral do pedido ")
                    : QStringLiteral("Corresponde ao pagamento integral do referente ao N.F. ou documento número ")) +
               numero;
    return QStringLiteral("Corresponde ao pagamento da parcela ") + QString::number(Posicao) + QLatin1Char('/') +
           QString::number(TotalParcelas) +
           (ModoVenda ? QStringLiteral(" do pedido ") : QStringLiteral(" referente a N.F. ou documento número ")) +
           numero;
}

QString TextoDoRecibo(bool ModoVenda, const PagadorRecibo& pagador, const QString& ValorTexto, const QString& Duplicata,
                      const QString& Frase, const QString& Historico, const comum::NomesMoeda& nomes) {
    const QString duplicata = Duplicata.isEmpty() ? QString() : QStringLiteral(", duplicata número ") + Duplicata;
    const comum::Moeda valor = comum::MoedaBR(ValorTexto);
    // Figures and words both come from ValorTexto, so the two amounts cannot come from different
    // inputs. Historico is lowered whole, names included, because it continues the sentence.
    const QString t = QStringLiteral("Recebemos de ") + pagador.Nome + QStringLiteral(", ") + pagador.Identificacao +
                      QStringLiteral("a importância de ") + comum::Format(valor, QStringLiteral("Currency")) +
                      QStringLiteral(" (") + ValorExtenso(ValorTexto, true, nomes) + QStringLiteral(").") +
                      (ModoVenda ? QStringLiteral("\r") : QStringLiteral("\r\n")) + Frase + duplicata +
                      QStringLiteral(", referente a ") + Historico.toLower();
    return t.trimmed();
}

// The labels are printed even when a value is empty, so a missing number leaves its caption
// standing.
QString EmpresaRecibo::LinhaCnpj() const {
    return QStringLiteral("CNPJ  ") + CGC + QStringLiteral("      Inscr. Estadual  ") + IE;
}
QString EmpresaRecibo::LinhaEndereco() const {
    return Endereco + QStringLiteral("   -   ") + Bairro;
}
QString EmpresaRecibo::LinhaCidade() const {
    return Cep + QStringLiteral("  -  ") + Cidade + QLatin1Char('-') + Estado;
}
QString EmpresaRecibo::LinhaTelefone() const {
    return QStringLiteral("Telefone  ") + Telefone + QStringLiteral("      Fax  ") + Fax;
}

EmpresaRecibo LeEmpresaRecibo(comum::BancoDados& banco) {
    EmpresaRecibo e;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Nome, Endereco, Bairro, Cep, Cidade, Estado, Telefone, Fax, IE, CGC FROM DadosEmpresa"));
    if (!q.next()) return e;
    // The indices follow the column order of the SELECT above; a column added or moved there must
    // be matched here.
    auto v = [&q](int i) { return q.value(i).toString(); };
    e.Nome = v(0);
    e.Endereco = v(1);
    e.Bairro = v(2);
    e.Cep = SemMascara(v(3), MascaraCep);
    e.Cidade = v(4);
    e.Estado = v(5);
    e.Telefone = SemMascara(v(6), MascaraTelefone);
    e.Fax = SemMascara(v(7), MascaraTelefone);
    e.IE = v(8);
    e.CGC = SemMascara(v(9), MascaraCnpj);
    return e;
}

FornecedorRecibo LeFornecedorRecibo(comum::BancoDados& banco, const QString& Nome, qint64 CodigoReserva) {
    FornecedorRecibo f;
    auto linha = LinhaDePessoa(banco, PorNome, {Nome, 1});
    // The code is tried only when no supplier bears the name.
    if (!linha) linha = LinhaDePessoa(banco, QStringLiteral("Codigo = ?"), {CodigoReserva});
    if (!linha) return f;
    f.Nome = linha->Nome;
    f.Dados = Juntos(NumerosDaPessoa(linha->PessoaFisica, linha->CGC, linha->IE));
    return f;
}

QString LinhaCidadeData(const QString& Cidade, const QString& Data) {
    const QDate d = comum::CDate(Data);
    if (!d.isValid()) return Cidade + QStringLiteral(", ") + Data;
    const QString longa = comum::Format(d, QStringLiteral("Long Date"));
    const qsizetype virgula = longa.indexOf(QLatin1Char(','));
    // Cutting from the first comma drops the weekday and keeps the separator: "segunda-feira, 31
    // de agosto de 2009" leaves ", 31 de agosto de 2009" to follow the city. A long date without a
    // comma gets one added.
    return Cidade + (virgula < 0 ? QStringLiteral(", ") + longa : longa.mid(virgula));
}

QString UltimoRecibo(comum::BancoDados& banco, bool ModoVenda) {
    // A column name cannot be a bound value, so it is placed in the SQL text; it comes from the
    // mode's choice of two counters.
    return banco.valor(QStringLiteral("SELECT %1 FROM DadosEmpresa").arg(ColunaDoContador(ModoVenda))).toString();
}

bool ReservandoRecibo(comum::BancoDados& banco, bool ModoVenda, QString& UltimoLido, QString& Numero) {
    comum::Transacao transacao(banco);
    const QString coluna = ColunaDoContador(ModoVenda);
    // The write first, so the read that follows holds the write lock: another PC's reservation waits.
    banco.executa(QStringLiteral("UPDATE DadosEmpresa SET %1 = %1").arg(coluna));
    const QString atual = UltimoRecibo(banco, ModoVenda);
    // Numero must have been computed from UltimoLido, since an unchanged counter is taken as proof
    // that Numero is still the next one.
    const bool outro = atual != UltimoLido;
    if (outro) {
        // UltimoLido receives the counter as just read, the number before the new Numero.
        UltimoLido = atual;
        Numero = ProximoRecibo(atual, ModoVenda);
    }
    // Written in both cases, so the number is already taken when true is returned. The caller
    // remakes the receipt with it; calling again with the same values would find the counter at
    // Numero and reserve a further one.
    banco.executa(QStringLiteral("UPDATE DadosEmpresa SET %1 = ?").arg(coluna), {Numero});
    transacao.confirma();
    return outro;
}

} // namespace pagar
