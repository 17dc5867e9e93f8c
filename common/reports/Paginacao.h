#pragma once
// Inside the report engine: one run's state and the placing of bands on pages (page header and
// footer, groups kept with their first detail, repeated group headers, detail columns, page
// breaks, page numbers and the page count filled in once the run is over).
#include "Relatorio.h"
#include "Resumos.h"
#include "core/Transacao.h"
#include <QList>
#include <QSqlQuery>
#include <memory>
#include <optional>

namespace comum {

// A band formatted for one printing: its height and, once placed, its items (relative to the
// band's top-left corner) so a repeated group header can be printed again as it was.
struct Bloco {
    Secao* secao = nullptr;
    double altura = 0;
    bool visivel = true;
    QHash<const Controle*, double> alturas; // grown text heights
    QList<Item> itens;
    QList<QPair<int, QString>> totais; // item index -> page-count format
    // A detail: its row enters the summaries once its page is known, so a page footer never
    // counts the row that moved to the next page.
    bool acumula = false;
};

struct EstadoRelatorio {
    // Shared, so a viewer shows the pages made while the run goes on.
    std::shared_ptr<Documento> documento = std::make_shared<Documento>();
    Documento& doc = *documento;
    std::optional<QSqlQuery> consulta;
    std::unique_ptr<Transacao> transacao;
    Resumos resumos;
    QHash<QString, QVariant> camposAnteriores;
    QList<QVariant> chaves;              // group values of the last row
    QList<std::optional<Bloco>> abertos; // placed headers of the open groups
    QList<Bloco> pendentes;              // headers waiting for their first detail
    // The page header, formatted when its page opened and printed when the page's first band is:
    // a design may fill it from that band's Format (the sheet number of a numbered sheet).
    std::optional<Bloco> cabecalhoPagina;
    double yCabecalhoPagina = 0;
    struct Total {
        int pagina, item;
        QString formato;
    };
    QList<Total> totais;
    int pagina = -1;
    double y = 0;
    double limite = 0;
    double ySecao = 0;
    bool conteudo = false; // the page holds more than its header
    bool quebraPendente = false;
    int coluna = 0;
    double yLinhaColunas = 0;
    double alturaLinhaColunas = 0;
    bool linhas = false; // at least one row was fetched
};

class Paginacao {
public:
    explicit Paginacao(Relatorio& r) : r_(r), e_(*r.estado_) {}

    Bloco formata(Secao& secao, const QHash<QString, QVariant>& campos);
    void abrePagina();
    void fechaPagina();
    void quebra();
    void coloca(Bloco& bloco);
    void colocaDetalhe(Bloco& bloco);
    void colocaCabecalho(Bloco& bloco, int nivel);
    void colocaRodape(Bloco& bloco, int nivel);
    void esvaziaPendentes();
    void preencheTotais();

private:
    // eventos: BeforePrint runs and the items are rebuilt; depois: AfterPrint runs too.
    void emite(Bloco& bloco, double x, double y, bool eventos, bool depois = true);
    void emiteCabecalhoPagina();
    void acumula(Bloco& bloco);
    void itensDoControle(const Controle& c, Bloco& b);
    double alturaRodapePagina() const;
    Relatorio& r_;
    EstadoRelatorio& e_;
};

} // namespace comum
