#pragma once
// Small fixtures for the product reports: lines, units, products, compositions and mix variants
// written straight into a fresh database, and a run of a design read back as texts.
#include "core/BancoDados.h"
#include "core/Moeda.h"
#include "core/Procura.h"
#include "reports/Documento.h"
#include <QStringList>
#include <QVariant>

namespace teste {

// Marks a product on this connection, as the report tree or a search leaves it.
inline void Marca(comum::BancoDados& b, qint64 codigo) {
    comum::CriaProcuraPrivada(b);
    b.executa("INSERT INTO temp.Procura (Codigo, Marca) VALUES (?, -1)", {codigo});
}

struct BaseRelatorio {
    comum::BancoDados& b;

    // The default data's marks are cleared so that only the products written here print.
    explicit BaseRelatorio(comum::BancoDados& banco) : b(banco) { b.executa("UPDATE Produtos SET Marca = 0"); }

    qint64 linha(const QString& nome, bool insumo = false) {
        b.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES (?, ?)", {nome, insumo ? -1 : 0});
        return b.ultimoCodigo();
    }
    qint64 unidade(const QString& nome) {
        b.executa("INSERT INTO Unidades (NomeUnidade) VALUES (?)", {nome});
        return b.ultimoCodigo();
    }
    qint64 produto(qint64 linha, const QString& nome, const QVariant& unidade = {}, const QVariant& volume = {},
                   const QVariant& traco = {}, const QVariant& custo = {}, bool marca = true) {
        b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Volume, CodigoTraco, PrecoCustoComPerda, "
                  "Marca) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {linha, nome, unidade, volume, traco, custo, marca ? -1 : 0});
        const qint64 codigo = b.ultimoCodigo();
        if (marca) Marca(b, codigo);
        return codigo;
    }
    void componente(qint64 produto, qint64 componente, const QVariant& quantidade) {
        b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                  {produto, componente, quantidade});
    }
    void variante(qint64 traco, const QString& nome, bool emUso, const QVariant& custo) {
        b.executa("INSERT INTO Deviro (CodigoTraco, NomeTraco, Plantao, PrecoCustoComPerda) VALUES (?, ?, ?, ?)",
                  {traco, nome, emUso ? -1 : 0, custo});
    }
};

inline QVariant Reais(double v) {
    return QVariant::fromValue(comum::Moeda::deDouble(v));
}

// Every page's texts, one after the other.
inline QStringList TodosTextos(const comum::Documento& d) {
    QStringList t;
    for (int i = 0; i < d.paginas(); ++i)
        t << d.textos(i);
    return t;
}

inline QStringList Marcadores(const comum::Documento& d) {
    QStringList r;
    for (const auto& m : d.marcadores())
        r << m.texto;
    return r;
}

// Lines drawn on a page (rules), not counting the frames of boxes.
inline int Riscos(const comum::Documento& d, int pagina) {
    int n = 0;
    for (const auto& it : d.pagina(pagina).itens)
        if (it.tipo == comum::TipoItem::Linha) ++n;
    return n;
}

} // namespace teste
