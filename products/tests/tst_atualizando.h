#pragma once
// Rows for the costing tests on the blank database, whose default inputs ("Areia Fina",
// "Pedra 1", "Cimento 32", "Mão-de-Obra", ...) and units ("ton", "litro", "saco", "m3", ...) they
// price: products, mix variants and compositions written with bound values.
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

namespace teste {

// INSERT of the columns given (names from the test's own code; values bound).
inline qint64 Insere(comum::BancoDados& b, const QString& tabela, const QVariantMap& colunas) {
    QStringList nomes, marcas;
    QVariantList valores;
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        nomes << it.key();
        marcas << QStringLiteral("?");
        valores << it.value();
    }
    b.executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(','), marcas.join(',')),
              valores);
    return b.ultimoCodigo();
}

inline QVariant Dinheiro(double v) {
    return comum::Moeda::deDouble(v).paraBanco();
}

inline qint64 Codigo(comum::BancoDados& b, const QString& nomeProduto) {
    return b
        .valor(QStringLiteral("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ? ORDER BY CodigoProduto"),
               {nomeProduto})
        .toLongLong();
}

inline qint64 CodigoUnidade(comum::BancoDados& b, const QString& nome) {
    return b.valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE NomeUnidade = ? COLLATE BINARY"), {nome})
        .toLongLong();
}

// An input's cost as the update leaves it for a product without loss: both costs the same.
inline void DefineCusto(comum::BancoDados& b, qint64 codigo, const QVariant& custo) {
    const QVariant m = custo.isNull() ? QVariant() : Dinheiro(custo.toDouble());
    b.executa(QStringLiteral("UPDATE Produtos SET PrecoCustoSemPerda = ?, PrecoCustoComPerda = ?, Perda = 0 "
                             "WHERE CodigoProduto = ?"),
              {m, m, codigo});
}

inline qint64 LinhaProdutos(comum::BancoDados& b) {
    const QVariant v = b.valor(QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Blocos'"));
    if (!v.isNull()) return v.toLongLong();
    return Insere(b, QStringLiteral("Linhas"),
                  {{"NomeLinha", "Blocos"},
                   {"Insumo", false},
                   {"LucroRef", 0.0},
                   {"Imposto", 0.0},
                   {"Perda", 0.0},
                   {"Atualizado", false}});
}

// A product of the line "Blocos" with its cost and rates (Null for empty), not yet updated.
inline qint64 Produto(comum::BancoDados& b, const QString& nome, const QVariant& custo, const QVariant& perda = 0.0,
                      const QVariant& lucro = 0.0, const QVariant& imposto = 0.0, bool composto = false,
                      qint64 traco = 0, const QVariant& volume = QVariant()) {
    return Insere(b, QStringLiteral("Produtos"),
                  {{"NomeProduto", nome},
                   {"CodigoLinha", LinhaProdutos(b)},
                   {"PrecoCustoSemPerda", custo.isNull() ? QVariant() : Dinheiro(custo.toDouble())},
                   {"Perda", perda},
                   {"Lucro", lucro},
                   {"Imposto", imposto},
                   {"Composto", composto},
                   {"CodigoTraco", traco},
                   {"Volume", volume},
                   {"Atualizado", false}});
}

inline void Componente(comum::BancoDados& b, qint64 composto, qint64 componente, const QVariant& quantidade) {
    b.executa(QStringLiteral("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)"),
              {composto, componente, quantidade});
}

// A mix variant measured by mass unless the columns say otherwise; returns Deviro.Codigo.
inline qint64 Traco(comum::BancoDados& b, qint64 codigoTraco, bool emUso, QVariantMap colunas) {
    colunas.insert(QStringLiteral("CodigoTraco"), codigoTraco);
    colunas.insert(QStringLiteral("Plantao"), emUso);
    if (!colunas.contains(QStringLiteral("NomeTraco")))
        colunas.insert(QStringLiteral("NomeTraco"), QStringLiteral("Concreto %1").arg(codigoTraco));
    if (!colunas.contains(QStringLiteral("Volumetrico"))) colunas.insert(QStringLiteral("Volumetrico"), 0);
    if (!colunas.contains(QStringLiteral("Atualizado"))) colunas.insert(QStringLiteral("Atualizado"), false);
    return Insere(b, QStringLiteral("Deviro"), colunas);
}

inline QVariant Coluna(comum::BancoDados& b, const QString& tabela, const QString& chave, qint64 codigo,
                       const QString& coluna) {
    return b.valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, chave), {codigo});
}

inline QVariant Preco(comum::BancoDados& b, qint64 produto, const char* coluna) {
    const QVariant v =
        Coluna(b, QStringLiteral("Produtos"), QStringLiteral("CodigoProduto"), produto, QString::fromLatin1(coluna));
    return v.isNull() ? QVariant() : QVariant(comum::Moeda::doBanco(v).paraDouble());
}

inline QVariant CustoTraco(comum::BancoDados& b, qint64 codigo, const char* coluna) {
    const QVariant v =
        Coluna(b, QStringLiteral("Deviro"), QStringLiteral("Codigo"), codigo, QString::fromLatin1(coluna));
    return v.isNull() ? QVariant() : QVariant(comum::Moeda::doBanco(v).paraDouble());
}

} // namespace teste
