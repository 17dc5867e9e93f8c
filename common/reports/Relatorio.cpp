/*
 * Runs a report: it reads rows, finds where groups end and begin, and hands the sections to
 * Paginacao for placing. A run is inicia, then passo once per row until it returns false, then
 * conclui. gera does this in one go, while comeca and continua do it in steps so that finished
 * pages can be shown early. Both keep their progress in estado_, made anew for each run.
 * Exceptions raised in a run pass through protegido to falha, which keeps the pages already made
 * and reports the routine named in rotina_.
 */
#include "Relatorio.h"
#include "OrientacaoPapel.h"
#include "Paginacao.h"
#include "core/BancoDados.h"
#include <QElapsedTimer>
#include <QSqlRecord>
#include <limits>
#include <stdexcept>

namespace comum {

namespace {
// One handler for all reports of the process; while it is empty, a failure is recorded in erro_
// alone.
Relatorio::TratadorDeErro tratadorDeErro;
}

void Relatorio::defineTratadorDeErro(TratadorDeErro tratador) {
    tratadorDeErro = std::move(tratador);
}

Relatorio::Relatorio()
    : cabecalhoRelatorio_(std::make_unique<Secao>(TipoSecao::CabecalhoRelatorio, QStringLiteral("ReportHeader"), 0)),
      cabecalhoPagina_(std::make_unique<Secao>(TipoSecao::CabecalhoPagina, QStringLiteral("PageHeader"), 0)),
      detalhe_(std::make_unique<Secao>(TipoSecao::Detalhe, QStringLiteral("Detail"), 285)),
      rodapePagina_(std::make_unique<Secao>(TipoSecao::RodapePagina, QStringLiteral("PageFooter"), 0)),
      rodapeRelatorio_(std::make_unique<Secao>(TipoSecao::RodapeRelatorio, QStringLiteral("ReportFooter"), 0)) {}

Relatorio::~Relatorio() = default;

// Groups are added from the outermost to the innermost, since the row loop takes the index as the
// nesting level. The section returned stays at its address when more groups are added, as the
// vector holds pointers.
Secao& Relatorio::adicionaGrupo(const QString& nome, const QString& campo, double alturaCabecalho,
                                const QString& nomeRodape, double alturaRodape) {
    Grupo g;
    g.cabecalho = std::make_unique<Secao>(TipoSecao::CabecalhoGrupo, nome, alturaCabecalho);
    g.cabecalho->campoGrupo = campo;
    g.rodape = std::make_unique<Secao>(
        TipoSecao::RodapeGrupo, nomeRodape.isEmpty() ? nome + QStringLiteral("Footer") : nomeRodape, alturaRodape);
    grupos_.push_back(std::move(g));
    return *grupos_.back().cabecalho;
}

Secao& Relatorio::rodapeDoGrupo(const QString& nomeCabecalho) {
    for (auto& g : grupos_)
        if (g.cabecalho->nome().compare(nomeCabecalho, Qt::CaseInsensitive) == 0) return *g.rodape;
    throw std::out_of_range(("Grupo desconhecido: " + nomeCabecalho).toStdString());
}

// Group footers come in reverse order, mirroring their headers. The lookups by name take the first
// match in this order, so it decides between equal names.
QList<Secao*> Relatorio::todasSecoes() const {
    QList<Secao*> r{cabecalhoRelatorio_.get(), cabecalhoPagina_.get()};
    for (const auto& g : grupos_)
        r << g.cabecalho.get();
    r << detalhe_.get();
    for (auto it = grupos_.rbegin(); it != grupos_.rend(); ++it)
        r << it->rodape.get();
    r << rodapePagina_.get() << rodapeRelatorio_.get();
    return r;
}

Secao* Relatorio::secao(const QString& nome) const {
    for (Secao* s : todasSecoes())
        if (s->nome().compare(nome, Qt::CaseInsensitive) == 0) return s;
    return nullptr;
}

Controle& Relatorio::controle(const QString& nome) const {
    for (Secao* s : todasSecoes())
        if (Controle* c = s->controle(nome)) return *c;
    throw std::out_of_range(("Controle desconhecido: " + nome).toStdString());
}

void Relatorio::defineFonteSql(BancoDados& banco, const QString& sql, const QVariantList& parametros) {
    // Kept as a pointer and used when a run starts, so the database must still exist then.
    banco_ = &banco;
    sql_ = sql;
    parametros_ = parametros;
}

void Relatorio::campoMoeda(const QString& nome) {
    // Lower case, to match the lowered column names in FetchData.
    camposMoeda_ << nome.toLower();
}

void Relatorio::adicionaCampo(const QString& nome) {
    if (!nomesCampos_.contains(nome, Qt::CaseInsensitive)) nomesCampos_ << nome;
    campos_.insert(nome.toLower(), QVariant());
}

void Relatorio::defineCampo(const QString& nome, const QVariant& valor) {
    campos_.insert(nome.toLower(), valor);
}

QVariant Relatorio::campo(const QString& nome) const {
    return campos_.value(nome.toLower());
}

void Relatorio::adicionaMarcador(const QString& texto) {
    // A bookmark needs a page to point to, so one added before the first page opens is dropped.
    if (!estado_ || estado_->pagina < 0) return;
    estado_->doc.adicionaMarcador(texto, estado_->pagina, estado_->ySecao);
}

void Relatorio::usaTransacao(BancoDados& banco) {
    bancoTransacao_ = &banco;
    // Called during a run, for instance from Initialize, it opens the transaction at once, as
    // inicia has already passed its own check.
    if (estado_ && !estado_->transacao) estado_->transacao = std::make_unique<Transacao>(banco);
}

void Relatorio::perguntaOrientacao(int botaoPadrao) {
    // The guard is made once, so what is put back at closing is the orientation before the first
    // question, however many are asked.
    if (!orientacaoGuardada_) orientacaoGuardada_.emplace();
    orientacaoGuardada_->pergunta(botaoPadrao);
}

int Relatorio::paginaAtual() const {
    return estado_ ? estado_->pagina + 1 : 0;
}

void Relatorio::FetchData(bool& eof) {
    if (!estado_ || !estado_->consulta) {
        eof = true;
        return;
    }
    QSqlQuery& q = *estado_->consulta;
    if (!q.next()) {
        eof = true;
        return;
    }
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i) {
        // Fields are keyed in lower case here and in the accessors, so a name matches whatever its
        // case.
        const QString nome = registro.fieldName(i).toLower();
        const QVariant v = q.value(i);
        campos_.insert(nome, camposMoeda_.contains(nome) ? QVariant::fromValue(Moeda::doBanco(v)) : v);
    }
    eof = false;
}

// Turns an exception into a recorded failure, so callers test erro_ instead of catching. A
// database error passes on its number; the others give 0.
template <typename F> void Relatorio::protegido(F&& f) {
    try {
        f();
    } catch (const ErroBanco& e) {
        falha(e.descricao(), e.numero());
    } catch (const std::exception& e) {
        falha(QString::fromUtf8(e.what()), 0);
    } catch (...) {
        falha(QStringLiteral("Erro desconhecido"), 0);
    }
}

Documento Relatorio::gera() {
    andamento_ = false;
    estado_ = std::make_unique<EstadoRelatorio>();
    erro_.clear();
    protegido([this] { corre(); });
    // These lines also run after a failure, so the pages made before it come back with their page
    // count filled in.
    estado_->consulta.reset();
    Paginacao(*this).preencheTotais();
    Documento doc = estado_->doc;
    return doc;
}

std::shared_ptr<const Documento> Relatorio::comeca() {
    andamento_ = false;
    estado_ = std::make_unique<EstadoRelatorio>();
    erro_.clear();
    bool iniciou = false;
    protegido([&] {
        inicia();
        iniciou = true;
    });
    // Set once the start has ended, since continua refuses to step while it is false.
    andamento_ = true;
    if (!iniciou)
        terminaRun();
    else
        continua(bancoTransacao_ ? std::numeric_limits<int>::max() : 1, 0);
    return estado_->documento;
}

int Relatorio::paginasProntas() const {
    if (!estado_) return 0;
    const int n = estado_->doc.paginas();
    // During the run the last page may still receive bands, so it is left out: with 3 pages made,
    // 2 are ready.
    return andamento_ ? std::max(0, n - 1) : n;
}

// paginas is the total of ready pages wanted, not a number to add. The time is looked at between
// rows, so a slow row may overrun ms, and 0 or less sets no limit. Returns true once the run is
// over.
bool Relatorio::continua(int paginas, int ms) {
    if (!andamento_) return true;
    // A message box shown by a design's event runs the event loop: the run does not re-enter itself.
    if (emPasso_) return false;
    emPasso_ = true;
    QElapsedTimer relogio;
    relogio.start();
    bool fim = false;
    protegido([&] {
        while (paginasProntas() < paginas && (ms <= 0 || relogio.elapsed() < ms))
            if (!passo()) {
                conclui();
                fim = true;
                break;
            }
    });
    emPasso_ = false;
    // A failure leaves fim false, so the error text is the other sign that the run has ended.
    if (fim || !erro_.isEmpty()) terminaRun();
    return !andamento_;
}

void Relatorio::terminaRun() {
    estado_->consulta.reset();
    Paginacao(*this).preencheTotais();
    andamento_ = false;
}

void Relatorio::interrompe() {
    if (!andamento_ || !estado_) return;
    andamento_ = false;
    estado_->consulta.reset();
    // Let go without confirma, unlike at the normal end.
    estado_->transacao.reset();
    try {
        rotina_ = QStringLiteral("ReportEnd");
        ReportEnd();
    } catch (...) {
    }
}

void Relatorio::corre() {
    inicia();
    while (passo()) {
    }
    conclui();
}

void Relatorio::inicia() {
    EstadoRelatorio& e = *estado_;
    Paginacao p(*this);
    // Opened ahead of the design's events, so what they write through this database falls inside
    // it.
    if (bancoTransacao_) e.transacao = std::make_unique<Transacao>(*bancoTransacao_);
    // Initialize runs once in the life of the report, while the two events after it run at each
    // start.
    if (!inicializado_) {
        inicializado_ = true;
        rotina_ = QStringLiteral("Initialize");
        Initialize();
    }
    rotina_ = QStringLiteral("DataInitialize");
    DataInitialize();
    rotina_ = QStringLiteral("ReportStart");
    ReportStart();

    // Title, paper, orientation and query are read after the events above, which may still set
    // them. A page with no orientation of its own takes the printer's.
    e.doc.defineTitulo(Caption);
    e.doc.defineTamanho(pagina_.papel);
    e.doc.defineOrientacao(pagina_.orientacao.value_or(OrientacaoDaImpressora()));
    // A summary resets with the header of the group it names, else with its own group, else
    // with the innermost group.
    const auto nivelDe = [this](const Controle& c, int proprio) {
        if (!c.grupoDoResumo.isEmpty())
            for (int i = 0; i < int(grupos_.size()); ++i)
                if (grupos_[i].cabecalho->nome().compare(c.grupoDoResumo, Qt::CaseInsensitive) == 0) return i;
        return proprio;
    };
    for (int i = 0; i < int(grupos_.size()); ++i)
        for (Secao* s : {grupos_[i].cabecalho.get(), grupos_[i].rodape.get()})
            for (const auto& c : s->controles())
                if (c->resumo != Resumo::Nenhum) e.resumos.adiciona(c.get(), nivelDe(*c, i));
    for (Secao* s : todasSecoes()) {
        if (s->tipo() == TipoSecao::CabecalhoGrupo || s->tipo() == TipoSecao::RodapeGrupo) continue;
        // Outside the groups the default is the innermost level, which is -1 when there are no
        // groups.
        for (const auto& c : s->controles())
            if (c->resumo != Resumo::Nenhum) e.resumos.adiciona(c.get(), nivelDe(*c, int(grupos_.size()) - 1));
    }
    e.abertos.resize(int(grupos_.size()));
    if (!sql_.isEmpty() && banco_) {
        rotina_ = QStringLiteral("FetchData");
        e.consulta.emplace(banco_->consulta(sql_, parametros_));
    }

    // The first page opens before any row is read, so its headers are formatted with the field
    // values as they stand now.
    p.abrePagina();
}

// One row: fetched, the groups that ended and began placed, then its detail. False at the end.
bool Relatorio::passo() {
    EstadoRelatorio& e = *estado_;
    Paginacao p(*this);
    const int n = int(grupos_.size());
    {
        // The previous row is kept for the footers of the groups this row ends. The fields are
        // then emptied, so one that the new row does not fill does not show an old value.
        e.camposAnteriores = campos_;
        for (auto it = campos_.begin(); it != campos_.end(); ++it)
            it.value() = QVariant();
        bool eof = false;
        rotina_ = QStringLiteral("FetchData");
        FetchData(eof);
        if (eof) {
            // Gives the last row back to the closing footers, which conclui formats from campos_.
            campos_ = e.camposAnteriores;
            return false;
        }
        QList<QVariant> chaves;
        for (const auto& g : grupos_)
            chaves << (g.cabecalho->campoGrupo.isEmpty() ? g.cabecalho->valorGrupo : campo(g.cabecalho->campoGrupo));
        // The outermost level that changed; it and the levels inside it close and reopen. With
        // keys (7, 12) followed by (7, 13) it is 1, and followed by (8, 12) it is 0, though the
        // inner key is equal. The first row opens all levels and closes none.
        int muda = 0;
        if (e.linhas) {
            muda = n;
            for (int i = 0; i < n; ++i)
                if (chaves[i] != e.chaves[i]) {
                    muda = i;
                    break;
                }
            // Footers go from the innermost outwards, and before the reset below, so they still
            // show the totals of the group that ended.
            for (int i = n - 1; i >= muda; --i) {
                Bloco b = p.formata(*grupos_[i].rodape, e.camposAnteriores);
                p.colocaRodape(b, i);
            }
        }
        e.linhas = true;
        e.chaves = chaves;
        e.resumos.zeraGruposDesde(muda);
        for (int i = muda; i < n; ++i) {
            Bloco b = p.formata(*grupos_[i].cabecalho, campos_);
            p.colocaCabecalho(b, i);
        }
        Bloco d = p.formata(*detalhe_, campos_);
        // Marks the row as not yet counted; Paginacao adds it to the summaries once its page is
        // settled.
        d.acumula = true;
        p.colocaDetalhe(d);
    }
    return true;
}

void Relatorio::conclui() {
    EstadoRelatorio& e = *estado_;
    Paginacao p(*this);
    const int n = int(grupos_.size());
    // Without rows no group was opened, so there is no group footer, but the report footer is
    // still placed.
    if (e.linhas) {
        for (int i = n - 1; i >= 0; --i) {
            Bloco b = p.formata(*grupos_[i].rodape, campos_);
            p.colocaRodape(b, i);
        }
    }
    Bloco rf = p.formata(*rodapeRelatorio_, campos_);
    p.coloca(rf);
    p.fechaPagina();
    e.consulta.reset();
    rotina_ = QStringLiteral("ReportEnd");
    ReportEnd();
    // Confirmed last, so an exception in ReportEnd goes to falha, which drops the transaction
    // unconfirmed.
    if (e.transacao) {
        e.transacao->confirma();
        e.transacao.reset();
    }
}

void Relatorio::falha(const QString& descricao, int numero) {
    // Built first, because closing the page below runs other events and changes rotina_.
    const QString rotina =
        (Caption.isEmpty() ? QStringLiteral("Relatorio") : Caption) + QStringLiteral(" - ") + rotina_;
    // Never left empty, as continua takes an empty text to mean that nothing failed.
    erro_ = descricao.isEmpty() ? QStringLiteral("Erro") : descricao;
    EstadoRelatorio& e = *estado_;
    e.consulta.reset();
    e.transacao.reset();
    // Close the page being made, so the preview shows it with its footer, and let the design
    // release what it opened.
    try {
        if (e.pagina >= 0) Paginacao(*this).fechaPagina();
    } catch (...) {
    }
    // In a try of its own, so ReportEnd runs even if closing the page failed.
    try {
        ReportEnd();
    } catch (...) {
    }
    // Called last, when the query and the transaction are already released.
    if (tratadorDeErro) tratadorDeErro(rotina, erro_, numero);
}

void Relatorio::fecha() {
    // Later calls do nothing. In the first one, an exception in QueryClose stops neither the
    // return of the orientation nor Terminate.
    if (fechado_) return;
    fechado_ = true;
    try {
        QueryClose();
    } catch (...) {
    }
    if (orientacaoGuardada_) orientacaoGuardada_->restaura();
    try {
        Terminate();
    } catch (...) {
    }
}

} // namespace comum
