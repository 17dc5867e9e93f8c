#include "RelPeriodo.h"
#include "core/BancoDados.h"
#include "core/Consultas.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QColor>
#include <QSqlQuery>
#include <QVariant>

namespace pagar {

namespace {

constexpr double Largura = 9921;
const QColor Cinza(0xE0, 0xE0, 0xE0);
const QColor Prata(0xC0, 0xC0, 0xC0);
constexpr double AlturaCabecalho = 1440; // the page header above the headings

// A stored day ("yyyy-mm-dd", perhaps with a time) read digit by digit: a year's report reads tens
// of thousands of them, and the database's own date functions cost more than the rest of the query.
QDate DiaDoBanco(const QVariant& v) {
    if (v.isNull()) return QDate();
    const QString t = v.toString();
    auto digitos = [&t](int de, int n) {
        int r = 0;
        for (int i = de; i < de + n; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9') return -1;
            r = r * 10 + (c - u'0');
        }
        return r;
    };
    if (t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-') {
        const int a = digitos(0, 4), m = digitos(5, 2), d = digitos(8, 2);
        if (a >= 0 && m >= 0 && d >= 0) return QDate(a, m, d);
    }
    return comum::DataDoBanco(v);
}

} // namespace

RelPeriodo::RelPeriodo(comum::BancoDados& banco, const QString& caminhoLogo, const QDate& de, const QDate& ate,
                       int numero, const QString& titulo, const QString& tituloVazio, const QString& caption)
    : banco_(banco), logo_(caminhoLogo), de_(de), ate_(ate), tituloVazio_(tituloVazio), numero_(numero) {
    Caption = caption;

    comum::Secao& ph = cabecalhoPagina();
    ph.altura = AlturaCabecalho;
    ph.figura(QStringLiteral("Logomarca"), {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    ph.caixa(QStringLiteral("Shape2"), {4530, 0, 5385, 570}, Cinza).moldura = false;
    Texto(ph.rotulo(QStringLiteral("Label8"), {5025, 135, 4395, 285}, titulo), 12, true, comum::Alinhamento::Centro);
    Texto(ph.rotulo(QStringLiteral("DiaDaImpressao"), {4530, 585, 5385, 255}), 9);
    Texto(ph.rotulo(QStringLiteral("lblperiodo"), {4530, 900, 5385, 255}), 9, false, comum::Alinhamento::Direita);

    fundoTitulos_ = &ph.caixa(QStringLiteral("Shape3"), {0, AlturaCabecalho, Largura, 283}, Cinza);
    fundoTitulos_->moldura = false;
    alturaTitulos(285);

    detalhe().altura = 285;

    comum::Secao& pf = rodapePagina();
    pf.altura = 675;
    pf.linha(QStringLiteral("Line3"), 0, 0, Largura, 0).caneta.cor = Prata;
    Texto(pf.rotulo(QStringLiteral("Field3"), {0, 0, 3420, 285}, QStringLiteral("Soma")), 9);
    pf.linha(QStringLiteral("Line2"), 0, 283, Largura, 283).caneta.cor = Prata;
    // Room for four-digit page numbers, the blanks around " de " kept.
    Texto(pf.rotulo(QStringLiteral("Label41"), {4297, 327, 737, 283}, QStringLiteral("Página")), 8.5);
    Texto(pf.numeroPagina(QStringLiteral("Field1"), {4880, 330, 450, 285}, QStringLiteral("###")), 8.5,
          comum::Alinhamento::Centro);
    Texto(pf.rotulo(QStringLiteral("Label42"), {5340, 327, 454, 283}, QStringLiteral(" de ")), 8.5);
    Texto(pf.totalPaginas(QStringLiteral("Field2"), {5640, 330, 450, 285}, QStringLiteral("###")), 8.5);
    Texto(pf.rotulo(QStringLiteral("TextoContinua"), {7290, 330, 2625, 285}), 8.5, false, comum::Alinhamento::Direita);
}

comum::Controle& RelPeriodo::titulo(const QString& nome, const QRectF& caixa, const QString& texto) {
    return Texto(cabecalhoPagina().rotulo(nome, caixa.translated(0, AlturaCabecalho), texto), 10);
}

void RelPeriodo::alturaTitulos(double altura) {
    cabecalhoPagina().altura = AlturaCabecalho + altura;
}

QString RelPeriodo::TextoData(const QDate& data) {
    if (!data.isValid()) return QString();
    const int a = data.year(), m = data.month(), d = data.day();
    if (a >= 0 && a <= 9999) {
        // Written digit by digit: a year's report writes tens of thousands of them.
        const char16_t t[10] = {char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'-',
                                char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'-',
                                char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
                                char16_t(u'0' + a % 10)};
        return QString(reinterpret_cast<const QChar*>(t), 10);
    }
    return QStringLiteral("%1-%2-%3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString RelPeriodo::TextoSemana(const QDate& data) {
    if (!data.isValid()) return QString();
    // The seven names as the suite's Format writes them, taken once.
    static const QStringList nomes = [] {
        QStringList n;
        for (int d = 0; d < 7; ++d) // 2009-08-03 is a Monday
            n << comum::Format(QDate(2009, 8, 3).addDays(d), QStringLiteral("ddd")).toLower();
        return n;
    }();
    return nomes.at(data.dayOfWeek() - 1);
}

QString RelPeriodo::SomaTexto(const comum::Moeda& valor) {
    return valor == comum::Moeda() ? QString() : comum::Format(valor, QStringLiteral("##,##0.00"));
}

void RelPeriodo::Initialize() {
    perguntaOrientacao();
}

void RelPeriodo::ReportStart() {
    comum::ConfiguracaoPagina& p = pagina();
    p.papel = QSizeF(comum::LarguraA4, comum::AlturaA4);
    p.orientacao.reset(); // the printer's, as the question left it
    p.margemEsquerda = 1440;
    p.margemDireita = 650;
    p.margemSuperior = 0;
    p.margemInferior = 650;
    p.larguraImpressao = 10000;
    // A missing or unreadable logo prints the header without a picture.
    if (!logo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(logo_);

    // The period's instalments with their document and person, read in place a part at a time as
    // the pages are made: a person no longer in Clientes gives an empty name, and a null fee counts
    // 0. Rows of one due date keep the order they were saved in.
    fontes_.clear();
    for (const ParteConsulta& p : PartesDoRelatorio(banco_, numero_, de_, ate_)) {
        const QString sql = QStringLiteral("SELECT p.Codigo, p.DataVencto, p.DataPagto, "
                                           "COALESCE(p.ValorPagto, 0) + COALESCE(p.ValorMora, 0), pe.Nome, "
                                           "d.NumeroDocumento, p.rowid FROM %1 "
                                           "LEFT JOIN Clientes pe ON pe.Codigo = %2 WHERE %4(%3)")
                                .arg(p.origem, p.pessoa, p.condicao)
                                .replace(QStringLiteral("%4"), QStringLiteral("%1"));
        fontes_.push_back(std::make_unique<Fonte>(
            Fonte{comum::LeituraPorPartes(banco_, sql, p.parametros,
                                          {{QStringLiteral("p.DataVencto"), 1}, {QStringLiteral("p.rowid"), 6}}),
                  p.credito, false}));
        Avanca(*fontes_.back());
    }
    atual_.reset();
    lidas_ = 0;
    impressas_ = 0;
    creditoImpresso_ = debitoImpresso_ = comum::Moeda();
    fimDosDados_ = false;
    if (std::none_of(fontes_.begin(), fontes_.end(), [](const auto& f) { return f->temLinha; }))
        comum::MsgBox(QStringLiteral("Não existe nenhum registro no período escolhido."),
                      comum::vb::OKOnly | comum::vb::Information, tituloVazio_);
}

void RelPeriodo::Avanca(Fonte& f) {
    f.temLinha = f.leitura.proxima();
}

void RelPeriodo::FetchData(bool& eof) {
    atual_.reset();
    Fonte* proxima = nullptr;
    for (const auto& f : fontes_) {
        if (!f->temLinha) continue;
        // Due dates compare as stored; on the same one the earlier part (sales) goes first.
        if (!proxima || f->leitura.valor(1).toString() < proxima->leitura.valor(1).toString()) proxima = f.get();
    }
    if (!proxima) {
        fontes_.clear();
        fimDosDados_ = true;
        eof = true;
        return;
    }
    eof = false;
    fimDosDados_ = false;
    const comum::LeituraPorPartes& r = proxima->leitura;
    LinhaConsulta l;
    l.Codigo = r.valor(0).toLongLong();
    l.DataVencto = DiaDoBanco(r.valor(1));
    l.DataPagto = DiaDoBanco(r.valor(2));
    l.Credito = proxima->credito;
    l.Valor = comum::Moeda::deDezMilesimos(r.valor(3).toLongLong());
    l.Nome = r.valor(4).toString();
    l.NumeroDocumento = r.valor(5).toString();
    Avanca(*proxima);
    ++lidas_;
    atual_ = l;
    PreparaLinha(*atual_);
}

void RelPeriodo::ReportEnd() {
    fontes_.clear();
}

namespace {

// The amount columns and their sums.
bool ColunaDeValor(const QString& nome) {
    return nome.startsWith(QLatin1String("Soma")) || nome == u"CampoCredito" || nome == u"CampoDebito" ||
           nome == u"CampoSaldo";
}

} // namespace

void RelPeriodo::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::Detalhe) {
        // An amount wider than its column is drawn smaller, never cut or run into the next one.
        for (const auto& c : secao.controles())
            if (ColunaDeValor(c->nome())) comum::Inteiro(*c, 9);
    } else if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
        controle(QStringLiteral("lblperiodo")).texto =
            QStringLiteral("Período: De ") + comum::Format(de_, QStringLiteral("dd-mm-yyyy")) + QStringLiteral(" a ") +
            comum::Format(ate_, QStringLiteral("dd-mm-yyyy"));
    } else if (secao.tipo() == comum::TipoSecao::RodapePagina) {
        PreparaRodape(creditoImpresso_, debitoImpresso_);
        // Complete once every row stands on a page at or before this one: the rows have ended and
        // none fetched moved on to the next page.
        controle(QStringLiteral("TextoContinua")).texto =
            fimDosDados_ && impressas_ >= lidas_ ? QStringLiteral("Relatório Completo") : QStringLiteral("Continua...");
        for (const auto& c : secao.controles())
            if (ColunaDeValor(c->nome())) comum::Inteiro(*c, 9);
    }
}

void RelPeriodo::AfterPrint(comum::Secao& secao) {
    if (secao.tipo() != comum::TipoSecao::Detalhe || !atual_) return;
    ++impressas_;
    const LinhaConsulta& l = *atual_;
    (l.Credito ? creditoImpresso_ : debitoImpresso_) += l.Valor;
}

} // namespace pagar
