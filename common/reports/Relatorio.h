#pragma once
// The banded report engine. A design is a subclass: its constructor lays out the bands and
// controls, its event functions fill them, and gera() runs the whole report once into a Documento.
//
//   class RelExemplo : public comum::Relatorio {
//   public:
//       RelExemplo(comum::BancoDados& banco) {
//           Caption = "Exemplo";
//           cabecalhoPagina().altura = 600;
//           cabecalhoPagina().rotulo("Titulo", {0, 0, 10000, 400}, "Relação");
//           Secao& linha = adicionaGrupo("GrupoLinha", "NomeLinha", 300);
//           linha.campo("Linha", {0, 0, 5000, 280}, "NomeLinha");
//           rodapeDoGrupo("GrupoLinha").resumo("Soma", {7000, 0, 2000, 280}, "Preco", Resumo::Soma,
//                                              AlcanceResumo::Grupo, "##,##0.00");
//           detalhe().altura = 285;
//           detalhe().campo("Nome", {0, 0, 5000, 280}, "NomeProduto");
//           defineFonteSql(banco, "SELECT ... WHERE Marca <> 0 ORDER BY NomeLinha", {});
//       }
//       void Format(Secao& s) override { if (s.nome() == "Detail") ...; }
//   };
//
// Event order: Initialize (first run only), DataInitialize, ReportStart, then per page PageStart and
// the page header; per row FetchData, group footers of the groups that ended, group headers of those
// that begin, the detail; then the report footer, the last page footer, ReportEnd. Each band gets
// Format (before it is measured), BeforePrint (once its page is known) and AfterPrint; the page
// header's BeforePrint waits for the page's first band, whose Format may fill it. QueryClose
// and Terminate run from fecha(), when the preview closes; PrintProgress for each printed page.
#include "Documento.h"
#include "OrientacaoPapel.h"
#include "Secao.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace comum {

class BancoDados;
struct EstadoRelatorio;

struct ConfiguracaoPagina {
    QSizeF papel{LarguraA4, AlturaA4}; // portrait size in twips
    // Unset: the printer's orientation when the report runs (OrientacaoDaImpressora).
    std::optional<Orientacao> orientacao;
    double margemEsquerda = 1440;
    double margemDireita = 0;
    double margemSuperior = 650;
    double margemInferior = 650;
    double larguraImpressao = 10000; // width of the bands; detail columns share it
};

class Relatorio {
public:
    using TratadorDeErro = std::function<void(const QString& rotina, const QString& descricao, int numero)>;

    Relatorio();
    virtual ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    // The preview window's title.
    QString Caption;

    ConfiguracaoPagina& pagina() { return pagina_; }
    const ConfiguracaoPagina& pagina() const { return pagina_; }

    // Bands. The fixed ones are named "ReportHeader", "PageHeader", "Detail", "PageFooter" and
    // "ReportFooter"; all start 0 high except the detail (285).
    Secao& cabecalhoRelatorio() { return *cabecalhoRelatorio_; }
    Secao& cabecalhoPagina() { return *cabecalhoPagina_; }
    Secao& detalhe() { return *detalhe_; }
    Secao& rodapePagina() { return *rodapePagina_; }
    Secao& rodapeRelatorio() { return *rodapeRelatorio_; }
    // A group, inside the groups added before it; returns its header. campo empty: the group's
    // value is the header's valorGrupo, set from code. The footer is named nomeRodape (nome +
    // "Footer" when empty).
    Secao& adicionaGrupo(const QString& nome, const QString& campo = {}, double alturaCabecalho = 0,
                         const QString& nomeRodape = {}, double alturaRodape = 0);
    Secao& rodapeDoGrupo(const QString& nomeCabecalho);
    // nullptr when there is no band of that name.
    Secao* secao(const QString& nome) const;
    // The control of that name in any band; throws std::out_of_range when there is none, which
    // the run reports as a failure of the design.
    Controle& controle(const QString& nome) const;

    // Rows from SQL, every value bound; read row by row by the default FetchData.
    void defineFonteSql(BancoDados& banco, const QString& sql, const QVariantList& parametros = {});
    // CURRENCY columns of the SQL source, read as Moeda rather than as their stored integer.
    void campoMoeda(const QString& nome);
    // Fields of the current row. Without an SQL source the design supplies them in FetchData;
    // every field is cleared before each fetch so a row never shows the previous row's values.
    void adicionaCampo(const QString& nome);
    void defineCampo(const QString& nome, const QVariant& valor);
    QVariant campo(const QString& nome) const;

    // A table-of-contents entry at the band being printed ("Linha\Produto" for two levels).
    void adicionaMarcador(const QString& texto);
    // Writes made while the report runs (document numbers) go into one transaction, committed
    // when the report ends and rolled back when it fails. Call it in the constructor or an event.
    void usaTransacao(BancoDados& banco);

    // The orientation question of the designs that ask it (see GuardaOrientacao); the printer's
    // orientation found here is put back by fecha(), after QueryClose.
    void perguntaOrientacao(int botaoPadrao = vb::DefaultButton1);

    // While the report runs: the number of the page being laid out, from 1.
    int paginaAtual() const;

    // Runs the report from the start and returns its pages. A failure stops the run, keeps the
    // pages made so far, rolls back usaTransacao, runs ReportEnd and goes to the error handler.
    Documento gera();
    // A run made a few pages at a time, for a preview that shows the first page at once. comeca
    // starts it and makes its first page; continua goes on until `paginas` pages are finished or
    // `ms` milliseconds went by (0: no limit) and is true once the run is over, the page count
    // filled in. While the run goes on the document's last page is still open. A design that
    // writes while it runs (usaTransacao) is made whole by comeca, so no transaction outlives it.
    // A failure ends the run as gera() does.
    std::shared_ptr<const Documento> comeca();
    bool continua(int paginas, int ms);
    bool emAndamento() const { return andamento_; }
    // Stops a run still being made: its rows closed, its writes rolled back, ReportEnd run.
    void interrompe();
    // QueryClose and then Terminate, once.
    void fecha();
    // The preview tells each page (from 1) it sends to a printer.
    void progressoImpressao(int pagina) { PrintProgress(pagina); }
    // Before the preview prints: false prints nothing; refazer asks for the document to be made again
    // first (gera() once more), so what is printed is what was reserved.
    bool preparaImpressao(bool& refazer) {
        refazer = false;
        return AntesDeImprimir(refazer);
    }

    bool falhou() const { return !erro_.isEmpty(); }
    const QString& erro() const { return erro_; }
    static void defineTratadorDeErro(TratadorDeErro tratador);

protected:
    virtual void Initialize() {}
    virtual void DataInitialize() {}
    virtual void ReportStart() {}
    // Default: the next row of the SQL source, eof at its end; eof at once without a source.
    virtual void FetchData(bool& eof);
    virtual void PageStart() {}
    virtual void PageEnd() {}
    virtual void Format(Secao& secao) { (void)secao; }
    virtual void BeforePrint(Secao& secao) { (void)secao; }
    virtual void AfterPrint(Secao& secao) { (void)secao; }
    virtual void ReportEnd() {}
    virtual void QueryClose() {}
    virtual void Terminate() {}
    virtual void PrintProgress(int pagina) { (void)pagina; }
    virtual bool AntesDeImprimir(bool& refazer) {
        (void)refazer;
        return true;
    }

private:
    friend class Paginacao;
    struct Grupo {
        std::unique_ptr<Secao> cabecalho;
        std::unique_ptr<Secao> rodape;
    };
    void corre();
    void inicia();
    bool passo();
    void conclui();
    // Runs part of a run; a failure goes to falha().
    template <typename F> void protegido(F&& f);
    void terminaRun();
    int paginasProntas() const;
    void falha(const QString& descricao, int numero);
    QList<Secao*> todasSecoes() const;

    ConfiguracaoPagina pagina_;
    std::unique_ptr<Secao> cabecalhoRelatorio_, cabecalhoPagina_, detalhe_, rodapePagina_, rodapeRelatorio_;
    std::vector<Grupo> grupos_;

    BancoDados* banco_ = nullptr;
    BancoDados* bancoTransacao_ = nullptr;
    QString sql_;
    QVariantList parametros_;
    QStringList camposMoeda_;
    QStringList nomesCampos_;
    QHash<QString, QVariant> campos_; // by lower-case name

    std::optional<GuardaOrientacao> orientacaoGuardada_;
    bool inicializado_ = false;
    bool andamento_ = false;
    bool emPasso_ = false;
    bool fechado_ = false;
    QString erro_;
    QString rotina_; // the event running, for the error message
    std::unique_ptr<EstadoRelatorio> estado_;
};

} // namespace comum
