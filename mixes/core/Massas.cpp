/*
 * Loads, checks and saves the first row of `Massas` and of `Consistencias`. Loads and updates pick
 * that row through the same PrimeiraLinha condition, so a dialog reads back the row it saved. Both
 * saves end in GravaPrimeiraLinha, which chooses insert or update. The check functions only return
 * an entry index or -1; the saves do not call them, so the caller runs them first.
 */
#include "Massas.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

namespace tracos {

namespace {

// The suffix goes on each column, not just the last: A and B with " = ?" give "A = ?, B = ?", the
// SET list of an update.
QString Lista(const QStringList& colunas, const QString& sufixo = {}) {
    QStringList l;
    for (const QString& c : colunas)
        l << c + sufixo;
    return l.join(QStringLiteral(", "));
}

// LendoMassas reads this list by position: 0 to 8 are the entries, 9 to 11 the option indices, 12
// the class. A change of order here must be made there too.
QStringList ColunasDaLinha() {
    QStringList c;
    for (const char* n : ColunasMassas)
        c << QString::fromLatin1(n);
    c << QStringLiteral("TipoDosagem") << QStringLiteral("FormaDaBrita") << QStringLiteral("UsoConcreto")
      << QStringLiteral("Classe");
    return c;
}

// Null needs its own test because toInt would turn it into 0, which is a valid index.
int Indice(const QVariant& v) {
    return v.isNull() ? -1 : v.toInt();
}

// The tables have no key of their own: the row the dialogs show is the first one.
const QString PrimeiraLinha = QStringLiteral("rowid = (SELECT min(rowid) FROM %1)");

// Writes the columns into the first row, or into a new row when the table has none.
void GravaPrimeiraLinha(comum::BancoDados& banco, const QString& tabela, const QStringList& colunas,
                        const QVariantList& valores) {
    // The count runs in the same transaction as the write it decides, and confirma is reached only
    // when the write did not throw.
    comum::Transacao t(banco);
    if (banco.valor(QStringLiteral("SELECT count(*) FROM ") + tabela).toInt() == 0)
        banco.executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabela, Lista(colunas), QStringList(colunas.size(), QStringLiteral("?")).join(',')),
                      valores);
    else
        banco.executa(QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(tabela, Lista(colunas, QStringLiteral(" = ?"))) +
                          PrimeiraLinha.arg(tabela),
                      valores);
    t.confirma();
}

} // namespace

std::optional<double> NumeroDaEntrada(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = comum::NumeroBR(texto, &ok);
    // An infinite or NaN result counts as no number, so it cannot reach a numeric column.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

Massas LendoMassas(comum::BancoDados& banco) {
    Massas m;
    // Set before the query, since the struct's own default of 0 would look like a chosen option
    // when the table has no row.
    m.TipoDosagem = m.FormaDaBrita = m.UsoConcreto = -1;
    const QStringList colunas = ColunasDaLinha();
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT %1 FROM Massas WHERE ").arg(Lista(colunas)) +
                                 PrimeiraLinha.arg(QStringLiteral("Massas")));
    if (!q.next()) return m;
    for (int i = 0; i < 7; ++i)
        m.Entradas[i] = q.value(i).toString();
    // A Null stays an empty text here; converted directly it would show as 0, a value nobody
    // entered.
    for (int i = 7; i < 9; ++i)
        m.Entradas[i] = q.value(i).isNull() ? QString() : comum::TextoBR(q.value(i).toDouble());
    m.TipoDosagem = Indice(q.value(9));
    m.FormaDaBrita = Indice(q.value(10));
    m.UsoConcreto = Indice(q.value(11));
    m.Classe = q.value(12).toString();
    return m;
}

// An empty text counts as invalid too, and entry 8 is reported only once entry 7 holds a number.
int EntradaInvalidaMassas(const Massas& valores) {
    for (int i = 7; i < 9; ++i)
        if (!NumeroDaEntrada(valores.Entradas[i])) return i;
    return -1;
}

// The text is measured as typed, spaces included: 8 characters pass, 9 are reported.
int EntradaLongaMassas(const Massas& valores) {
    for (int i = 0; i < 7; ++i)
        if (valores.Entradas[i].size() > TamanhoColunaMassas) return i;
    return -1;
}

// Column names and values are appended in step because the placeholders are bound by position; a
// column added without its value would shift those after it.
void GravandoMassas(comum::BancoDados& banco, const Massas& valores) {
    QStringList colunas;
    QVariantList v;
    for (int i = 0; i < 7; ++i) {
        colunas << QString::fromLatin1(ColunasMassas[i]);
        v << valores.Entradas[i];
    }
    for (int i = 7; i < 9; ++i) {
        colunas << QString::fromLatin1(ColunasMassas[i]);
        const auto numero = NumeroDaEntrada(valores.Entradas[i]);
        // An entry that holds no number is stored as Null without an error, which is why the check
        // has to come first.
        v << (numero ? QVariant(*numero) : QVariant());
    }
    const std::array<std::pair<const char*, int>, 3> indices{{{"TipoDosagem", valores.TipoDosagem},
                                                              {"FormaDaBrita", valores.FormaDaBrita},
                                                              {"UsoConcreto", valores.UsoConcreto}}};
    // Leaving the column out keeps its stored value on an update; on an insert it gets whatever
    // the table gives an omitted column.
    for (const auto& [coluna, indice] : indices)
        if (indice >= 0) {
            colunas << QString::fromLatin1(coluna);
            v << indice;
        }
    colunas << QStringLiteral("Classe");
    v << valores.Classe;
    GravaPrimeiraLinha(banco, QStringLiteral("Massas"), colunas, v);
}

Consistencias LendoConsistencias(comum::BancoDados& banco) {
    Consistencias c;
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Abate1, Abate2, Abate3, Abate4 FROM Consistencias WHERE ") +
                                 PrimeiraLinha.arg(QStringLiteral("Consistencias")));
    if (q.next())
        for (int i = 0; i < 4; ++i)
            c[i] = q.value(i).toString();
    return c;
}

// Compares numbers, not texts, since "90" sorts after "150" as text. Limits 150, 90, 90, 20 return
// 1, because equal neighbours also break the order.
int LimiteForaDeOrdem(const Consistencias& limites) {
    for (int i = 0; i < 3; ++i)
        if (comum::Val(limites[i + 1]) >= comum::Val(limites[i])) return i;
    return -1;
}

void GravandoConsistencias(comum::BancoDados& banco, const Consistencias& limites) {
    GravaPrimeiraLinha(
        banco, QStringLiteral("Consistencias"),
        {QStringLiteral("Abate1"), QStringLiteral("Abate2"), QStringLiteral("Abate3"), QStringLiteral("Abate4")},
        {limites[0], limites[1], limites[2], limites[3]});
}

} // namespace tracos
