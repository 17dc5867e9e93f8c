#include "Procura.h"
#include "BancoDados.h"
#include "Transacao.h"
#include "VB.h"
#include <QSqlQuery>
#include <cstdlib>
#include <optional>

namespace comum {

namespace {

QString ColunaMarca(int j) {
    return QStringLiteral("Marca%1").arg(j);
}

} // namespace

QStringList TextosOperadores() {
    return {QStringLiteral("contenha"), QStringLiteral("não contenha"), QStringLiteral("seja maior que"),
            QStringLiteral("seja menor que"), QStringLiteral("seja igual a")};
}

QString TextoOperador(Operador op) {
    return TextosOperadores().value(int(op));
}

CampoProcura CampoDireto(const QString& legenda, const QString& coluna) {
    CampoProcura c;
    c.legenda = legenda;
    c.coluna = coluna;
    return c;
}

CampoProcura CampoSimNao(const QString& legenda, const QString& coluna) {
    CampoProcura c = CampoDireto(legenda, coluna);
    c.tipo = TipoCampo::SimNao;
    return c;
}

CampoProcura CampoNumerico(const QString& legenda, const QString& coluna) {
    CampoProcura c = CampoDireto(legenda, coluna);
    c.tipo = TipoCampo::Numero;
    return c;
}

CampoProcura CampoProcuraData(const QString& legenda, const QString& coluna) {
    CampoProcura c = CampoDireto(legenda, coluna);
    c.tipo = TipoCampo::Data;
    return c;
}

CampoProcura CampoProcuraValor(const QString& legenda, const QString& expressao) {
    CampoProcura c = CampoDireto(legenda, expressao);
    c.tipo = TipoCampo::Valor;
    return c;
}

CampoProcura CampoLigado(const QString& legenda, const QString& coluna, const QString& tabelaLigacao,
                         const QString& donoLigacao, const QString& ligadoLigacao, const QString& tabelaBusca,
                         const QString& codigoBusca, const QString& nomeBusca) {
    return CampoEncadeado(legenda, coluna, {{tabelaLigacao, donoLigacao, ligadoLigacao}}, tabelaBusca, codigoBusca,
                          nomeBusca);
}

CampoProcura CampoEncadeado(const QString& legenda, const QString& coluna, const QList<CampoProcura::Ligacao>& ligacoes,
                            const QString& tabelaBusca, const QString& codigoBusca, const QString& nomeBusca,
                            const QString& condicaoBusca, const QVariantList& parametrosBusca) {
    CampoProcura c = CampoBusca(legenda, coluna, tabelaBusca, condicaoBusca, parametrosBusca);
    c.codigoBusca = codigoBusca;
    c.nomeBusca = nomeBusca;
    c.ligacoes = ligacoes;
    return c;
}

CampoProcura CampoQualquer(const QString& legenda, const QList<int>& indices) {
    CampoProcura c;
    c.legenda = legenda;
    c.alternativas = indices;
    return c;
}

QString SemPrimeiroTraco(const QString& valor) {
    QString v = valor.trimmed();
    const qsizetype traco = v.indexOf(QLatin1Char('-'));
    if (traco >= 0) v.remove(traco, 1);
    return v;
}

double NumeroDoValor(const QString& valor) {
    QString lido;
    bool ponto = false;
    qsizetype i = 0;
    while (i < valor.size() && valor.at(i).isSpace())
        ++i;
    for (; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            lido += c;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !ponto) {
            ponto = true;
            lido += QLatin1Char('.');
        } else {
            break;
        }
    }
    bool ok = false;
    const double n = lido.toDouble(&ok);
    return ok && n > 0 ? n : 0.0;
}

QString TextoValorProcura(const Moeda& valor) {
    const std::int64_t v = valor.dezMilesimos();
    const std::uint64_t a = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    QString t = (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10000);
    if (a % 10000 != 0) {
        QString casas = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
        while (casas.endsWith(QLatin1Char('0')))
            casas.chop(1);
        t += QLatin1Char(',') + casas;
    }
    return t;
}

LayoutProcura LayoutProcuraCentrado() {
    LayoutProcura l;
    l.largura = 6912;
    l.quadro = {180, 120, 6432, 1212};
    l.selecao = {120, 240, 6192, 912};
    l.titulos[0] = {780, 1440, 1272, 192};
    l.titulos[1] = {3240, 1440, 1272, 192};
    l.titulos[2] = {5040, 1440, 1272, 192};
    l.centrados = true;
    l.chave = {180, 1680, 372, 288};
    l.campo = {660, 1680, 1512, 288};
    l.texto = {2280, 1740, 852, 192};
    l.criterio = {3240, 1680, 1512, 288};
    l.conteudo = {4860, 1680, 1752, 288};
    l.passo = 360;
    l.mais[0] = {660, 0, 732, 312};
    l.mais[1] = {1440, 0, 732, 312};
    l.procura[0] = {5400, 0, 1212, 372};
    l.procura[1] = {4080, 0, 1212, 372};
    l.procura[2] = {2760, 0, 1212, 372};
    l.abaixoMais = 360;
    l.abaixoBotoes = 960;
    l.alturaAbaixoBotoes = 950;
    l.aMaisNaCarga = 200;
    return l;
}

QString TextoSelecaoProcura() {
    return QStringLiteral(
        "  Para filtrar registros, deve-se escolher os campos, os critérios e preencher os conteúdos.  Quando se "
        "escolhe mais de um critério, deve-se também escolher se são critérios alternativos (ou), ou se são união de "
        "critérios (e o).  Para isso basta clicar sobre o box (ou) ou (e o) e alterna-se o tipo ligação entre "
        "critérios.");
}

CampoProcura CampoBusca(const QString& legenda, const QString& coluna, const QString& tabelaBusca,
                        const QString& condicaoBusca, const QVariantList& parametrosBusca) {
    CampoProcura c;
    c.legenda = legenda;
    c.coluna = coluna;
    c.tabelaBusca = tabelaBusca;
    c.condicaoBusca = condicaoBusca;
    c.parametrosBusca = parametrosBusca;
    return c;
}

void CriaProcuraPrivada(BancoDados& banco) {
    // Same columns as the shared table; created in the connection's temp schema, which SQLite
    // searches first, so this connection's searches never touch another PC's rows.
    banco.executa(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Procura (Codigo INTEGER, NumRelatorio INTEGER, "
                                 "Marca1 INTEGER, Marca2 INTEGER, Marca3 INTEGER, Marca4 INTEGER, "
                                 "Marca5 INTEGER, Marca INTEGER)"));
}

QString CondicaoMarcado(const QString& coluna, const QString& colunaProcura) {
    return QStringLiteral("%1 IN (SELECT %2 FROM temp.Procura WHERE Marca <> 0)").arg(coluna, colunaProcura);
}

void MarcaSomente(BancoDados& banco, const QString& tabela, const QString& codigo, const QList<qint64>& codigos) {
    CriaProcuraPrivada(banco);
    Transacao t(banco);
    banco.executa(QStringLiteral("DELETE FROM temp.Procura"));
    const QString marca = QStringLiteral("INSERT INTO temp.Procura (Codigo, Marca) SELECT %1, -1 FROM %2 WHERE %1 = ?")
                              .arg(codigo, tabela);
    for (qint64 c : codigos)
        banco.executa(marca, {c});
    t.confirma();
}

void LimpaMarcasConexao(BancoDados& banco) {
    CriaProcuraPrivada(banco);
    Transacao t(banco);
    banco.executa(QStringLiteral("UPDATE temp.Procura SET Marca = 0 WHERE Marca <> 0"));
    t.confirma();
}

void DesmarcaNaConexao(BancoDados& banco, qint64 codigo) {
    CriaProcuraPrivada(banco);
    banco.executa(QStringLiteral("UPDATE temp.Procura SET Marca = 0 WHERE Codigo = ? AND Marca <> 0"), {codigo});
}

void PreparaProcura(BancoDados& banco, const DefinicaoProcura&) {
    CriaProcuraPrivada(banco);
    Transacao t(banco);
    // The shared Marca column is left alone: another PC may be browsing its own marked rows. Only
    // marked rows are ever read, so the search writes the rows it finds and nothing else.
    banco.executa(QStringLiteral("DELETE FROM temp.Procura"));
    t.confirma();
}

namespace {

// The parts joined by their links, AND binding before OR as SQL reads it.
QString Combinada(const QStringList& partes, const QList<bool>& ous) {
    QString c;
    for (int j = 0; j < partes.size(); ++j) {
        if (j > 0) c += ous.value(j) ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        c += partes[j];
    }
    return c;
}

} // namespace

QString CondicaoCombinada(const QList<bool>& ous) {
    QStringList partes;
    for (int j = 0; j < ous.size(); ++j)
        partes << ColunaMarca(j + 1) + QStringLiteral(" <> 0");
    return Combinada(partes, ous);
}

QString CondicaoCriterio(const QString& expressao, Operador op, const QString& valor, QVariantList& parametros) {
    // A field without a value matches no operator; text compares in the Portuguese
    // case-insensitive order whatever the column's own collation.
    const QString e = QStringLiteral("(%1)").arg(expressao);
    switch (op) {
    case Operador::Contenha:
        parametros << QStringLiteral("*") + valor + QStringLiteral("*");
        return e + QStringLiteral(" IS NOT NULL AND COMO(") + e + QStringLiteral(", ?) <> 0");
    case Operador::NaoContenha:
        parametros << QStringLiteral("*") + valor + QStringLiteral("*");
        return e + QStringLiteral(" IS NOT NULL AND COMO(") + e + QStringLiteral(", ?) = 0");
    case Operador::MaiorQue:
        parametros << valor;
        return e + QStringLiteral(" IS NOT NULL AND ") + e + QStringLiteral(" > ? COLLATE PTBR");
    case Operador::MenorQue:
        parametros << valor;
        return e + QStringLiteral(" IS NOT NULL AND ") + e + QStringLiteral(" < ? COLLATE PTBR");
    case Operador::IgualA:
        parametros << valor;
        return e + QStringLiteral(" IS NOT NULL AND ") + e + QStringLiteral(" = ? COLLATE PTBR");
    }
    return QStringLiteral("0");
}

namespace {

// The flag a yes/no value names under an operator: -1 (yes), 0 (no), or none.
std::optional<int> FlagDoValor(Operador op, const QString& valor) {
    static const QString Sim = QStringLiteral("SIM");
    static const QString Nao = QStringLiteral("NÃO");
    const QString v = valor.toUpper();
    switch (op) {
    case Operador::Contenha:
    case Operador::NaoContenha:
        // Any contiguous part of either word names it; the two words share no letter.
        if (!v.isEmpty() && Sim.contains(v)) return -1;
        if (!v.isEmpty() && Nao.contains(v)) return 0;
        return std::nullopt;
    case Operador::IgualA:
        if (v == Sim) return -1;
        if (v == Nao) return 0;
        return std::nullopt;
    case Operador::MaiorQue:
    case Operador::MenorQue:
        // Ordered as stored (yes -1 below no 0): "SIM" stands for the no's value and "NÃO" for the
        // yes's, so "menor que SIM" finds the yeses and "maior que NÃO" the noes.
        if (v == Sim) return 0;
        if (v == Nao) return -1;
        return std::nullopt;
    }
    return std::nullopt;
}

// The test of one criterion on a yes/no column; a value that names nothing compares as 10 under
// "maior"/"menor", selects nothing under "contenha"/"igual" and everything under "não contenha".
QString CondicaoSimNao(const QString& coluna, Operador op, const QString& valor, QVariantList& parametros) {
    // Stored true may be any non-zero and an unset flag reads as no.
    const QString e = QStringLiteral("(CASE WHEN COALESCE(%1, 0) <> 0 THEN -1 ELSE 0 END)").arg(coluna);
    const std::optional<int> flag = FlagDoValor(op, valor);
    switch (op) {
    case Operador::Contenha:
    case Operador::IgualA:
        if (!flag) return QStringLiteral("0");
        parametros << *flag;
        return e + QStringLiteral(" = ?");
    case Operador::NaoContenha:
        if (!flag) return QStringLiteral("1");
        parametros << *flag;
        return e + QStringLiteral(" <> ?");
    case Operador::MaiorQue:
        parametros << flag.value_or(10);
        return e + QStringLiteral(" > ?");
    case Operador::MenorQue:
        parametros << flag.value_or(10);
        return e + QStringLiteral(" < ?");
    }
    return QStringLiteral("0");
}

// The comparison of a criterion on a value compared exactly: "contenha" is equality, no patterns.
QString ComparacaoExata(Operador op) {
    switch (op) {
    case Operador::NaoContenha:
        return QStringLiteral(" <> ?");
    case Operador::MaiorQue:
        return QStringLiteral(" > ?");
    case Operador::MenorQue:
        return QStringLiteral(" < ?");
    case Operador::Contenha:
    case Operador::IgualA:
        break;
    }
    return QStringLiteral(" = ?");
}

// The test of one criterion on a number column.
QString CondicaoNumero(const QString& coluna, Operador op, const QString& valor, QVariantList& parametros) {
    const QString e = QStringLiteral("(%1)").arg(coluna);
    parametros << NumeroDoValor(valor);
    const QString comparacao = ComparacaoExata(op);
    return e + QStringLiteral(" IS NOT NULL AND ") + e + comparacao;
}

// The day a date field's value names, and the amount of an amount field's; none when unreadable.
std::optional<QDate> DataDoValor(const QString& valor) {
    const QDate d = CDate(valor.trimmed());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<Moeda> ValorDoValor(const QString& valor) {
    bool ok = false;
    const Moeda m = MoedaBR(valor.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return m;
}

QString ValorAjustado(const CampoProcura& campo, const QString& valor) {
    return campo.ajustaValor ? campo.ajustaValor(valor) : valor;
}

// The test of one criterion on a date column, by day: stored dates are ISO text, with or without a
// time, so a day is the range from its own text up to the next day's, which an index on the column
// can serve.
QString CondicaoData(const QString& coluna, Operador op, const QString& valor, QVariantList& parametros) {
    const std::optional<QDate> dia = DataDoValor(valor);
    if (!dia) return QStringLiteral("0");
    const QString e = QStringLiteral("(%1)").arg(coluna);
    const QString inicio = dia->toString(QStringLiteral("yyyy-MM-dd"));
    const QString fim = dia->addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString nulo = e + QStringLiteral(" IS NOT NULL AND ");
    switch (op) {
    case Operador::MaiorQue:
        parametros << fim;
        return nulo + e + QStringLiteral(" >= ?");
    case Operador::MenorQue:
        parametros << inicio;
        return nulo + e + QStringLiteral(" < ?");
    case Operador::NaoContenha:
        parametros << inicio << fim;
        return nulo + QStringLiteral("(") + e + QStringLiteral(" < ? OR ") + e + QStringLiteral(" >= ?)");
    case Operador::Contenha:
    case Operador::IgualA:
        break;
    }
    parametros << inicio << fim;
    return nulo + e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" < ?");
}

// The test of one criterion on an amount: exact in ten-thousandths, or the amount's text against
// the value's text for "contenha" and "não contenha".
QString CondicaoValor(const QString& expressao, Operador op, const QString& valor, QVariantList& parametros) {
    const std::optional<Moeda> quantia = ValorDoValor(valor);
    if (!quantia) return QStringLiteral("0");
    const QString v = QStringLiteral("CAST((%1) AS INTEGER)").arg(expressao);
    const QString nulo = QStringLiteral("(%1) IS NOT NULL AND ").arg(expressao);
    if (op == Operador::Contenha || op == Operador::NaoContenha) {
        // The stored amount written as TextoValorProcura writes the typed one.
        QString texto = QStringLiteral("(CASE WHEN V < 0 THEN '-' ELSE '' END || (abs(V) / 10000) || CASE WHEN "
                                       "abs(V) % 10000 = 0 THEN '' ELSE ',' || rtrim(printf('%04d', abs(V) % 10000), "
                                       "'0') END)");
        texto.replace(QLatin1Char('V'), v);
        parametros << QStringLiteral("*") + TextoValorProcura(*quantia) + QStringLiteral("*");
        return nulo + QStringLiteral("COMO(") + texto +
               (op == Operador::Contenha ? QStringLiteral(", ?) <> 0") : QStringLiteral(", ?) = 0"));
    }
    parametros << QVariant::fromValue<qlonglong>(quantia->dezMilesimos());
    switch (op) {
    case Operador::MaiorQue:
        return nulo + v + QStringLiteral(" > ?");
    case Operador::MenorQue:
        return nulo + v + QStringLiteral(" < ?");
    default:
        return nulo + v + QStringLiteral(" = ?");
    }
}

using TesteNome = std::function<QString(const QString& expressao, QVariantList& parametros)>;

// The codes of the look-up table's rows that meet `teste`.
QString BuscaInicial(const CampoProcura& campo, const TesteNome& teste, QVariantList& p) {
    QString busca = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(campo.codigoBusca, campo.tabelaBusca);
    if (!campo.condicaoBusca.isEmpty()) {
        busca += QStringLiteral("(") + campo.condicaoBusca + QStringLiteral(") AND ");
        p << campo.parametrosBusca;
    }
    return busca + teste(campo.nomeBusca, p);
}

// The values of the field's column that the look-up's codes reach along the chain of links.
QString BuscaEncadeada(const CampoProcura& campo, const TesteNome& teste, QVariantList& p) {
    QString busca = BuscaInicial(campo, teste, p);
    for (const CampoProcura::Ligacao& l : campo.ligacoes)
        busca = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)").arg(l.dono, l.tabela, l.ligado, busca);
    return busca;
}

// The condition on the searched table's rows that one field selects: `teste` on the field's own
// column, or on the look-up table's name, the codes then walked along the chain of links.
QString SelecaoCampo(const CampoProcura& campo, const TesteNome& teste, QVariantList& p) {
    if (campo.selecao) return campo.selecao(teste, p);
    if (campo.tabelaBusca.isEmpty()) return teste(campo.coluna, p);
    return QStringLiteral("%1 IN (%2)").arg(campo.coluna, BuscaEncadeada(campo, teste, p));
}

// The same chain tested on one row of `tabela`: walked back from the row by the links, the
// look-up's codes read once. Cheap over few rows where every link's owner column is indexed.
QString SelecaoNaLinha(const QString& tabela, const CampoProcura& campo, const TesteNome& teste, QVariantList& p) {
    const qsizetype n = campo.ligacoes.size();
    QStringList de, liga;
    for (qsizetype i = 0; i < n; ++i) {
        const CampoProcura::Ligacao& l = campo.ligacoes[n - 1 - i];
        const QString e = QStringLiteral("pq%1").arg(i);
        de << QStringLiteral("%1 AS %2").arg(l.tabela, e);
        if (i == 0)
            liga << QStringLiteral("%1.%2 = %3.%4").arg(tabela, campo.coluna, e, l.dono);
        else
            liga << QStringLiteral("pq%1.%2 = %3.%4").arg(i - 1).arg(campo.ligacoes[n - i].ligado, e, l.dono);
    }
    // The unary plus keeps the code list a test on the links' rows, not one index seek per code.
    const QString prefixo = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 AND +pq%3.%4 IN (")
                                .arg(de.join(QStringLiteral(" CROSS JOIN ")), liga.join(QStringLiteral(" AND ")))
                                .arg(n - 1)
                                .arg(campo.ligacoes.first().ligado);
    return prefixo + BuscaInicial(campo, teste, p) + QStringLiteral("))");
}

// The test of one criterion on a field's own column or look-up name.
TesteNome TesteDoCampo(const CampoProcura& campo, Operador op, const QString& digitado) {
    const QString valor = ValorAjustado(campo, digitado);
    const TipoCampo tipo = campo.tipo;
    // A look-up compares its own column by the field's kind as well (a due date of the instalments).
    return [tipo, op, valor](const QString& e, QVariantList& q) {
        if (tipo == TipoCampo::SimNao) return CondicaoSimNao(e, op, valor, q);
        if (tipo == TipoCampo::Numero) return CondicaoNumero(e, op, valor, q);
        if (tipo == TipoCampo::Data) return CondicaoData(e, op, valor, q);
        if (tipo == TipoCampo::Valor) return CondicaoValor(e, op, valor, q);
        return CondicaoCriterio(e, op, valor, q);
    };
}

// The condition of one criterion on one field without alternatives.
QString CondicaoCampo(const CampoProcura& campo, Operador op, const QString& digitado, QVariantList& p) {
    return SelecaoCampo(campo, TesteDoCampo(campo, op, digitado), p);
}

// The condition of a field met by any of its alternatives. Each part is read as false where SQL
// gives NULL (a NULL code against a look-up), so NOT over them stays true or false.
QString CondicaoAlternativas(const DefinicaoProcura& def, const CampoProcura& campo, Operador op, const QString& valor,
                             QVariantList& p) {
    QList<const CampoProcura*> campos;
    for (int i : campo.alternativas)
        if (i >= 0 && i < def.campos.size() && def.campos[i].alternativas.isEmpty()) campos << &def.campos[i];
    if (campos.isEmpty()) return QStringLiteral("0");
    const auto parte = [](const QString& c) { return QStringLiteral("coalesce((%1), 0)").arg(c); };
    // Each name is compared by the operator itself: with "não contenha" an item is met when one of
    // its names lacks the value; a name that is missing meets nothing.
    QStringList partes;
    for (const CampoProcura* c : campos)
        partes << parte(CondicaoCampo(*c, op, valor, p));
    return QStringLiteral("(") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// The test one criterion makes on a row of the searched table, its values appended to p.
QString CondicaoDaLinha(const DefinicaoProcura& def, const CriterioProcura& c, QVariantList& p) {
    const CampoProcura& campo = def.campos.at(c.campo);
    if (campo.alternativas.isEmpty()) return CondicaoCampo(campo, *c.operador, c.valor, p);
    return CondicaoAlternativas(def, campo, *c.operador, c.valor, p);
}

// The codes of the searched table's rows that one criterion selects, its values appended to p.
QString Selecao(const DefinicaoProcura& def, const CriterioProcura& c, QVariantList& p) {
    QString selecao = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(def.codigo, def.tabela);
    if (!def.condicao.isEmpty()) {
        selecao += QStringLiteral("(") + def.condicao + QStringLiteral(") AND ");
        p << def.parametros;
    }
    return selecao + QStringLiteral("(") + CondicaoDaLinha(def, c, p) + QStringLiteral(")");
}

// Whether the searched rows' code is the table's own row key, so that a code's rows are one row:
// a criterion is then a test on the row itself, and no set of codes has to be built over the table.
bool CodigoEhChave(BancoDados& banco, const DefinicaoProcura& def) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?) WHERE pk > 0"),
                                 {def.tabela});
    int chaves = 0;
    bool codigo = false;
    while (q.next()) {
        ++chaves;
        // Only an INTEGER key is the rowid itself, never NULL and never repeated.
        codigo = q.value(0).toString().compare(def.codigo, Qt::CaseInsensitive) == 0 &&
                 q.value(1).toString() == QStringLiteral("INTEGER");
    }
    return chaves == 1 && codigo;
}

// A field found through a chain of links alone (no alternatives, no selection of its own).
bool Encadeado(const DefinicaoProcura& def, const CriterioProcura& c) {
    if (!c.operador || c.campo < 0 || c.campo >= def.campos.size()) return false;
    const CampoProcura& campo = def.campos[c.campo];
    return campo.alternativas.isEmpty() && !campo.selecao && !campo.tabelaBusca.isEmpty() && !campo.ligacoes.isEmpty();
}

// Whether every link's owner column leads an index of its table (or is its INTEGER key), so that a
// chain walked back from one row reads a few entries per link.
bool LigacoesIndexadas(BancoDados& banco, const CampoProcura& campo) {
    for (const CampoProcura::Ligacao& l : campo.ligacoes) {
        QSqlQuery q =
            banco.consulta(QStringLiteral("SELECT 1 FROM pragma_index_list(?) AS l, pragma_index_info(l.name) AS i "
                                          "WHERE i.seqno = 0 AND i.name = ? COLLATE NOCASE "
                                          "UNION ALL SELECT 1 FROM pragma_table_info(?) "
                                          "WHERE pk = 1 AND name = ? COLLATE NOCASE AND upper(type) = 'INTEGER'"),
                           {l.tabela, l.dono, l.tabela, l.dono});
        if (!q.next()) return false;
    }
    return true;
}

} // namespace

QString TituloCriterioInvalido() {
    return QStringLiteral("Critério inválido");
}

QList<CriterioProcura> OperadoresResolvidos(const DefinicaoProcura& def, QList<CriterioProcura> linhas) {
    if (!def.operadorDoAnterior) return linhas;
    Operador anterior = Operador::Contenha;
    for (CriterioProcura& c : linhas) {
        if (c.valor.trimmed().isEmpty()) continue;
        if (c.operador)
            anterior = *c.operador;
        else
            c.operador = anterior;
    }
    return linhas;
}

QString CriterioInvalido(const DefinicaoProcura& def, const QList<CriterioProcura>& todas, int* linha) {
    const QList<CriterioProcura> linhas = OperadoresResolvidos(def, todas);
    for (int i = 0; i < linhas.size(); ++i) {
        const CriterioProcura& c = linhas[i];
        if (c.valor.trimmed().isEmpty()) continue;
        const bool temCampo = c.campo >= 0 && c.campo < def.campos.size();
        const TipoCampo tipo = temCampo ? def.campos[c.campo].tipo : TipoCampo::Texto;
        const QString valor = temCampo ? ValorAjustado(def.campos[c.campo], c.valor) : c.valor;
        QString erro;
        if (!c.operador)
            erro = QStringLiteral("O critério da linha %1 não foi escolhido.");
        else if (tipo == TipoCampo::Data && !DataDoValor(valor))
            erro = QStringLiteral("O conteúdo da linha %1 não é uma data válida.");
        else if (tipo == TipoCampo::Valor && !ValorDoValor(valor))
            erro = QStringLiteral("O conteúdo da linha %1 não é um valor válido.");
        if (erro.isEmpty()) continue;
        if (linha) *linha = i;
        return erro.arg(i + 1);
    }
    if (linha) *linha = -1;
    return {};
}

int MontandoFiltro(BancoDados& banco, const DefinicaoProcura& def, const QList<CriterioProcura>& linhas) {
    QList<CriterioProcura> criterios;
    for (const CriterioProcura& c : OperadoresResolvidos(def, linhas)) {
        if (c.valor.trimmed().isEmpty()) continue;
        criterios << c;
        if (criterios.size() == 5) break;
    }
    if (criterios.isEmpty()) return 0;

    CriaProcuraPrivada(banco);
    Transacao t(banco);
    // Marks left by an earlier OK without a new opening give way to this search's.
    banco.executa(QStringLiteral("DELETE FROM temp.Procura"));
    // One pass over the table writes only the rows found. Each criterion is a test on the row when
    // the code is the row's key; else it is the set of codes its rows meet (a document of several
    // lines is found by any of them, and every line of it marked).
    const bool porLinha = CodigoEhChave(banco, def);
    QVariantList p;
    QString onde;
    if (porLinha && !def.condicao.isEmpty()) {
        // Every criterion holds only on the rows the condition admits, and AND and OR keep it: it is
        // asked once, before the criteria.
        onde = QStringLiteral("(") + def.condicao + QStringLiteral(") AND ");
        p << def.parametros;
    }
    // In a run of criteria joined by "e o" that holds two or more fields found through links, the
    // first one reaching the table's own code gives its rows once, and the others are tested only
    // on those rows, walked back from each; when it gives a quarter of the table or more, each other
    // reads its own set whole.
    QList<int> guiaDe(criterios.size(), -1); // the run's first such field, for the later ones
    if (porLinha) {
        int guia = -1;
        for (int j = 0; j < criterios.size(); ++j) {
            if (j > 0 && criterios[j].ou) guia = -1;
            if (!Encadeado(def, criterios[j])) continue;
            if (guia < 0) {
                if (def.campos[criterios[j].campo].coluna.compare(def.codigo, Qt::CaseInsensitive) == 0) guia = j;
            } else if (LigacoesIndexadas(banco, def.campos[criterios[j].campo])) {
                guiaDe[j] = guia;
            }
        }
    }
    QString com;
    QVariantList pCom;
    QStringList partes;
    QList<bool> ous;
    for (int j = 0; j < criterios.size(); ++j) {
        const CriterioProcura& c = criterios[j];
        // A row without a field or an operator takes its place in the links with no row meeting it.
        if (!c.operador || c.campo < 0 || c.campo >= def.campos.size()) {
            partes << QStringLiteral("0");
        } else if (porLinha && guiaDe.contains(j)) {
            const CampoProcura& campo = def.campos[c.campo];
            com += (com.isEmpty() ? QStringLiteral("WITH ") : QStringLiteral(", ")) +
                   QStringLiteral("guia%1(c) AS MATERIALIZED (").arg(j) +
                   BuscaEncadeada(campo, TesteDoCampo(campo, *c.operador, c.valor), pCom) + QStringLiteral(")");
            partes << QStringLiteral("(%1 IN (SELECT c FROM guia%2))").arg(campo.coluna).arg(j);
        } else if (porLinha && guiaDe[j] >= 0) {
            const CampoProcura& campo = def.campos[c.campo];
            const TesteNome teste = TesteDoCampo(campo, *c.operador, c.valor);
            QString parte = QStringLiteral("(CASE WHEN (SELECT count(DISTINCT c) FROM guia%1) * 4 <= "
                                           "(SELECT count(*) FROM %2) THEN ")
                                .arg(guiaDe[j])
                                .arg(def.tabela);
            parte += SelecaoNaLinha(def.tabela, campo, teste, p) + QStringLiteral(" ELSE ");
            parte += SelecaoCampo(campo, teste, p) + QStringLiteral(" END)");
            partes << parte;
        } else if (porLinha) {
            partes << QStringLiteral("(") + CondicaoDaLinha(def, c, p) + QStringLiteral(")");
        } else {
            partes << QStringLiteral("(%1 IN (%2))").arg(def.codigo, Selecao(def, c, p));
        }
        ous << c.ou;
    }
    onde += QStringLiteral("(") + Combinada(partes, ous) + QStringLiteral(")");
    if (!com.isEmpty()) com += QLatin1Char(' ');
    const int achados =
        banco.executa(com +
                          QStringLiteral("INSERT INTO temp.Procura (%1, Marca) SELECT %2, -1 FROM %3 WHERE ")
                              .arg(def.colunaProcura, def.codigo, def.tabela) +
                          onde,
                      pCom + p);
    t.confirma();
    return achados;
}

} // namespace comum
