#include "RelCaixa.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Servicos.h"
#include "core/SqlComando.h"
#include "core/VB.h"
#include <QColor>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace caixa {

namespace {

constexpr double Largura = 9915;
constexpr double AlturaTexto = 250;

// Columns of the titles and of the detail.
constexpr double XData = 0, LData = 1150;
constexpr double XHistorico = 1250, LHistorico = 5100;
constexpr double XEntrada = 6450, LEntrada = 1650;
constexpr double XSaida = 8200, LSaida = 1715;

// The page header's own height, and a balance's between its rules.
constexpr double AlturaCabecalho = 1200;
constexpr double AlturaSaldo = 540;

const QString Formato = QStringLiteral("##,##0.00");

// The marked entries' places joined to their rows.
const QString OrigemMarcados =
    QStringLiteral("temp.RelCaixaMarcados m INNER JOIN Ordalim ON Ordalim.Codigo = m.Codigo");

// A balance between two rules across the page, 540 high from `y`: the opening and closing
// balances and the marked entries' difference look alike.
void Saldo(comum::Secao& s, double y, const char* acima, const char* nome, const char* abaixo,
           const QString& texto = {}) {
    s.linha(QString::fromLatin1(acima), 0, y + 60, Largura, y + 60);
    Texto(s.rotulo(QString::fromLatin1(nome), {0, y + 135, Largura, 270}, texto), 10, true,
          comum::Alinhamento::Direita);
    s.linha(QString::fromLatin1(abaixo), 0, y + 465, Largura, y + 465);
}

} // namespace

QString RelLivro::MarcadorDoDia(const QDate& dia) {
    QString mes = comum::NomeDoMes(dia.month());
    if (!mes.isEmpty()) mes[0] = mes.at(0).toUpper();
    return mes + QLatin1Char('/') + comum::Format(dia, QStringLiteral("yyyy")) + QLatin1Char('\\') +
           comum::Format(dia, QStringLiteral("Short Date"));
}

RelLivro::RelLivro(comum::BancoDados& banco, const QString& caminhoLogo, const QString& titulo)
    : banco_(banco), logo_(caminhoLogo) {
    Caption = titulo;

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = AlturaCabecalho;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape2"), {4530, 0, 5385, 570}, QColor(230, 230, 230));
    Texto(ph.rotulo(QStringLiteral("Label8"), {4530, 135, 5385, 330}, titulo), 12, true, comum::Alinhamento::Centro);
    Texto(ph.rotulo(QStringLiteral("DiaDaImpressao"), {4530, 630, 5385, AlturaTexto}), 9, false,
          comum::Alinhamento::Centro);

    // The group never changes, so its header and footer enclose the whole list; the titles come
    // back at the top of every page the list runs on.
    comum::Secao& titulos = adicionaGrupo(QStringLiteral("CabecaSup"), {}, 345, QStringLiteral("CabecaInf"), 0);
    titulos.valorGrupo = 1;
    titulos.repeteEmCadaPagina = true;
    titulos.mantemComDetalhe = true;
    titulos.linha(QStringLiteral("Line3"), 0, 15, Largura, 15);
    Texto(titulos.rotulo(QStringLiteral("Label1"), {XData, 45, LData, AlturaTexto}, QStringLiteral("Data")), 9, true);
    Texto(titulos.rotulo(QStringLiteral("Label2"), {XHistorico, 45, LHistorico, AlturaTexto},
                         QStringLiteral("Histórico")),
          9, true);
    Texto(titulos.rotulo(QStringLiteral("Label3"), {XEntrada, 45, LEntrada, AlturaTexto}, QStringLiteral("Entrada")), 9,
          true, comum::Alinhamento::Direita);
    Texto(titulos.rotulo(QStringLiteral("Label4"), {XSaida, 45, LSaida, AlturaTexto}, QStringLiteral("Saída")), 9, true,
          comum::Alinhamento::Direita);
    titulos.linha(QStringLiteral("Line4"), 0, 315, Largura, 315);

    comum::Secao& det = detalhe();
    det.altura = 270;
    Texto(det.campo(QStringLiteral("Data"), {XData, 0, LData, AlturaTexto}), 9);
    // A long history wraps and its row grows, rather than being cut at the column's edge.
    comum::Controle& historico =
        Texto(det.campo(QStringLiteral("Historico"), {XHistorico, 0, LHistorico, AlturaTexto}), 9);
    historico.quebraLinhas = true;
    historico.podeCrescer = true;
    Texto(det.campo(QStringLiteral("VrEntrada"), {XEntrada, 0, LEntrada, AlturaTexto}), 9, false,
          comum::Alinhamento::Direita);
    Texto(det.campo(QStringLiteral("VrSaida"), {XSaida, 0, LSaida, AlturaTexto}), 9, false,
          comum::Alinhamento::Direita);
    for (const char* nome : {"Data", "Historico", "VrEntrada", "VrSaida"})
        adicionaCampo(QString::fromLatin1(nome));

    comum::Secao& pe = rodapePagina();
    pe.altura = 450;
    Texto(pe.rotulo(QStringLiteral("Label5"), {7500, 120, 900, AlturaTexto}, QStringLiteral("Página")), 9, false,
          comum::Alinhamento::Direita);
    Texto(pe.numeroPagina(QStringLiteral("Np"), {8450, 120, 500, AlturaTexto}), 9, false, comum::Alinhamento::Centro);
    Texto(pe.rotulo(QStringLiteral("Label6"), {8950, 120, 300, AlturaTexto}, QStringLiteral("de")), 9, false,
          comum::Alinhamento::Centro);
    Texto(pe.totalPaginas(QStringLiteral("Pc"), {9300, 120, 615, AlturaTexto}), 9);
}

void RelLivro::Inicia(const QString& origem, const QString& filtro, const QVariantList& parametros,
                      comum::Moeda inicial, const QString& chaveData, const QString& chaveCodigo) {
    perguntaOrientacao();
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao.reset(); // the printer's, as the question left it
    p.margemEsquerda = 1440;
    p.margemDireita = 0;
    p.margemSuperior = 650;
    p.margemInferior = 650;
    p.larguraImpressao = Largura;
    // A missing logo file prints the header without a picture.
    if (!logo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(logo_);

    Le(origem, filtro, parametros, chaveData, chaveCodigo);
    atual_.reset();
    acumulado_ = inicial;
    somente_.clear();
    saltoMaximo_ = 0;
}

void RelLivro::Le(const QString& origem, const QString& filtro, const QVariantList& parametros,
                  const QString& chaveData, const QString& chaveCodigo) {
    // Read a part at a time as the pages are made: the first page needs only its own rows.
    leitura_.emplace(banco_,
                     QStringLiteral("SELECT Ordalim.Data, Ordalim.Historico, Ordalim.Entrada, "
                                    "CAST(ROUND(COALESCE(Ordalim.Valor, 0) * 10000) AS INTEGER), %1, %2 FROM %3 "
                                    "WHERE %4(")
                             .arg(chaveData, chaveCodigo, origem, QStringLiteral("%1")) +
                         filtro + QStringLiteral(")"),
                     parametros, QList<comum::LeituraPorPartes::Chave>{{chaveData, 4}, {chaveCodigo, 5}});
}

void RelLivro::FetchData(bool& eof) {
    atual_.reset();
    const auto passa = [this] {
        if (somente_.empty()) return true;
        const qint64 codigo = leitura_->valor(5).toLongLong();
        return codigo >= 0 && codigo < qint64(somente_.size()) && somente_[size_t(codigo)];
    };
    bool achou = false;
    qint64 saltados = 0;
    while (leitura_ && !achou && leitura_->proxima()) {
        achou = passa();
        if (!achou && !somente_.empty() && ++saltados > saltoMaximo_) {
            SaltoLongo(leitura_->valor(4), leitura_->valor(5).toLongLong());
            saltados = 0;
        }
    }
    if (!achou) {
        leitura_.reset();
        eof = true;
        return;
    }
    eof = false;
    Linha l;
    l.Data = comum::DataDoBanco(leitura_->valor(0));
    l.Historico = leitura_->valor(1).toString();
    l.Entrada = comum::LogicoDoBanco(leitura_->valor(2)); // an empty flag is a payment
    l.Valor = comum::Moeda::deDezMilesimos(leitura_->valor(3).toLongLong());
    const QString valor = comum::Format(l.Valor, Formato);
    defineCampo(QStringLiteral("Data"), comum::Format(l.Data, QStringLiteral("dd-mm-yyyy")));
    defineCampo(QStringLiteral("Historico"), l.Historico);
    defineCampo(QStringLiteral("VrEntrada"), l.Entrada ? valor : QString());
    defineCampo(QStringLiteral("VrSaida"), l.Entrada ? QString() : valor);
    if (l.Entrada)
        acumulado_ += l.Valor;
    else
        acumulado_ -= l.Valor;
    atual_ = l;
}

void RelLivro::ReportEnd() {
    leitura_.reset();
}

void RelLivro::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina)
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
}

void RelLivro::AfterPrint(comum::Secao& secao) {
    if (secao.tipo() != comum::TipoSecao::Detalhe || !atual_) return;
    // A marked entry without a date has no month to go under.
    const QDate dia = atual_->Data;
    if (dia.isValid()) adicionaMarcador(MarcadorDoDia(dia));
}

RelCaixa::RelCaixa(comum::BancoDados& banco, const QString& caminhoLogo, Visao visao, comum::Moeda saldoInicial,
                   const QDate& inicio, const QDate& fim)
    : RelLivro(banco, caminhoLogo, QStringLiteral("Relatório do Livro Caixa")), visao_(visao),
      saldoInicial_(saldoInicial), inicio_(inicio), fim_(fim) {
    Texto(cabecalhoPagina().rotulo(QStringLiteral("Periodo"), {4530, 870, 5385, AlturaTexto}), 9, false,
          comum::Alinhamento::Centro);

    // The opening balance goes under the title on the first page, where it is read before the
    // list; the report's own header would print it above the title. Format shows it on page 1 only.
    Saldo(cabecalhoPagina(), AlturaCabecalho, "Line1", "SInicial", "Line2", QStringLiteral(" Saldo Inicial :"));

    rodapeRelatorio().altura = AlturaSaldo;
    Saldo(rodapeRelatorio(), 0, "Line5", "SFinal", "Line6", QStringLiteral("Saldo Final"));
}

void RelCaixa::ReportStart() {
    QString titulo = QStringLiteral("Relatório do Livro Caixa");
    if (visao_ == Visao::Entradas) titulo = QStringLiteral("Livro Caixa - Só Entradas");
    if (visao_ == Visao::Saidas) titulo = QStringLiteral("Livro Caixa - Só Saídas");
    controle(QStringLiteral("Label8")).texto = titulo;

    // Both ends of the period count, whatever time of day a date carries.
    const QString filtro = FiltroVisao(visao_);
    const QString condicao =
        QStringLiteral("Data >= ? AND Data < ?") + (filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro);
    // The balance at the end of the day before the period, under the view: the first day's
    // entries are counted once, in the list.
    inicial_ = SaldoAnterior(banco_, visao_, saldoInicial_, inicio_.addDays(-1));
    Inicia(QStringLiteral("Ordalim"), condicao, {comum::DataParaBanco(inicio_), comum::DataParaBanco(fim_.addDays(1))},
           inicial_);

    controle(QStringLiteral("Periodo")).texto =
        QStringLiteral("Período de ") + comum::Format(inicio_, QStringLiteral("dd-mm-yyyy")) + QStringLiteral(" à ") +
        comum::Format(fim_, QStringLiteral("dd-mm-yyyy"));
}

void RelCaixa::Format(comum::Secao& secao) {
    RelLivro::Format(secao);
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        const bool primeira = paginaAtual() == 1;
        for (const char* nome : {"Line1", "SInicial", "Line2"})
            controle(QString::fromLatin1(nome)).visivel = primeira;
        // A little room between the balance's rule and the column titles' rule.
        secao.altura = AlturaCabecalho + (primeira ? AlturaSaldo + 120 : 0);
        controle(QStringLiteral("SInicial")).texto =
            QStringLiteral("Saldo Inicial do Período: ") + comum::Format(inicial_, Formato);
    } else if (secao.tipo() == comum::TipoSecao::RodapeRelatorio) {
        controle(QStringLiteral("SFinal")).texto =
            QStringLiteral("Saldo no fim do Período: ") + comum::Format(acumulado_, Formato);
    }
}

RelCaixaMarca::RelCaixaMarca(comum::BancoDados& banco, const QString& caminhoLogo)
    : RelLivro(banco, caminhoLogo, QStringLiteral("Relatório do Livro Caixa Filtrado")) {
    // The difference closes the list once, after its last row; in the report's footer it is
    // printed also when nothing is marked (the group's footer is not, without rows).
    rodapeRelatorio().altura = AlturaSaldo;
    Saldo(rodapeRelatorio(), 0, "Line5", "RotuloSoma", "Line6");
}

void RelCaixaMarca::ReportStart() {
    comum::CriaProcuraPrivada(banco_);
    ApagaTabelas();
    // Whatever the view: the search marks only entries of the view it ran in. The marks cannot
    // change while the preview is open (it is modal and the marks are this connection's), but
    // they are taken once anyway, as the codes of the book's entries up to its last one.
    const qint64 ultimo = banco_.valor(QStringLiteral("SELECT MAX(Codigo) FROM Ordalim")).toLongLong();
    std::vector<qint64> codigos;
    {
        comum::ComandoSql q(banco_, QStringLiteral("SELECT Codigo FROM temp.Procura WHERE Marca <> 0"));
        while (q.passo()) {
            const qint64 c = q.inteiro(0);
            if (c > 0 && c <= ultimo) codigos.push_back(c);
        }
    }
    std::vector<bool> marcados;
    qint64 distintos = 0;
    if (qint64(codigos.size()) * 8 >= ultimo) {
        marcados.assign(size_t(ultimo) + 1, false);
        for (const qint64 c : codigos)
            if (!marcados[size_t(c)]) {
                marcados[size_t(c)] = true;
                ++distintos;
            }
    }
    if (distintos * 8 >= ultimo && distintos > 0) {
        // An eighth of the book or more: the parts walk the whole book in date order and keep the
        // marked entries, so the first page waits only for its own rows.
        Inicia(QStringLiteral("Ordalim"), QStringLiteral("1 = 1"), {}, comum::Moeda());
        somente_ = std::move(marcados);
        // A long stretch without a mark (a search by date) is walked no further: past a
        // sixteenth of the marks, taking their places apart costs less.
        saltoMaximo_ = std::max<qint64>(4000, distintos / 16);
        return;
    }
    // A few among many: their places in date order, which the parts read in that order.
    CriaTabelaMarcados();
    Inicia(OrigemMarcados, QStringLiteral("1 = 1"), {}, comum::Moeda(), QStringLiteral("m.Data"),
           QStringLiteral("m.Codigo"));
}

void RelCaixaMarca::CriaTabelaMarcados() {
    banco_.executa(QStringLiteral("CREATE TEMP TABLE RelCaixaMarcados AS SELECT Data, Codigo FROM Ordalim WHERE ") +
                   comum::CondicaoMarcado(QStringLiteral("Codigo")));
    banco_.executa(QStringLiteral("CREATE INDEX temp.ix_RelCaixaMarcados ON RelCaixaMarcados (Data, Codigo)"));
}

void RelCaixaMarca::SaltoLongo(const QVariant& data, qint64 codigo) {
    // The marks lie in runs with long stretches of the book between them (a search by date): the
    // rest comes from the marked entries' places alone, after the last row walked.
    CriaTabelaMarcados();
    if (data.isNull())
        Le(OrigemMarcados, QStringLiteral("m.Data IS NOT NULL OR m.Codigo > ?"), {codigo}, QStringLiteral("m.Data"),
           QStringLiteral("m.Codigo"));
    else // the range on the date first, for the index
        Le(OrigemMarcados, QStringLiteral("m.Data >= ? AND (m.Data > ? OR m.Codigo > ?)"), {data, data, codigo},
           QStringLiteral("m.Data"), QStringLiteral("m.Codigo"));
    somente_.clear();
}

void RelCaixaMarca::ApagaTabelas() {
    banco_.executa(QStringLiteral("DROP TABLE IF EXISTS temp.RelCaixaMarcados"));
}

void RelCaixaMarca::ReportEnd() {
    RelLivro::ReportEnd();
    ApagaTabelas();
}

void RelCaixaMarca::Format(comum::Secao& secao) {
    RelLivro::Format(secao);
    if (secao.tipo() == comum::TipoSecao::RodapeRelatorio)
        controle(QStringLiteral("RotuloSoma")).texto =
            QStringLiteral("Diferença entre Entrada - Saída : ") + comum::Format(acumulado_, Formato);
}

} // namespace caixa
