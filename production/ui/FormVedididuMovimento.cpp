// The browse rows under the tabs: record and month moves, the marked reports of the last search,
// the record counter with the buttons it enables, and the search result.
#include "FormVedididu.h"
#include "ProcVedididu.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/ProcurarFiltro.h"
#include <QDate>
#include <QPushButton>
#include <algorithm>

namespace producao {

namespace {

// The marks of this connection's last search: another PC's search never changes them.
const QString Marcado = comum::CondicaoMarcado(QStringLiteral("NumRelatorio"), QStringLiteral("NumRelatorio"));

// The browse is in date order, so the nearest report of an earlier month is the nearest one dated
// before the first day of this month, and the nearest of a later month the nearest one dated on or
// after the first day of the next month: year and month both count.
const QString AntesDoMes = QStringLiteral("DataEmissao < ?");
const QString DesdeOMes = QStringLiteral("DataEmissao >= ?");

bool NumaLinha(const comum::Cursor& c) {
    return !c.BOF() && !c.EOF();
}

} // namespace

void FormVedididu::montaMovimento() {
    if (botoes_) return;
    QWidget* pai = pasta_ && pasta_->parentWidget() ? pasta_->parentWidget() : centralWidget();
    botoes_ = new comum::BotoesMovimento(pai ? pai : this,
                                         {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                          QStringLiteral("grupo anterior"), QStringLiteral("próximo grupo"),
                                          QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    // Only the filter row sounds on hover; its first button counts as entered already.
    botoes_->defineSomAoPassar(false, true);
    botoes_->defineUltimoInicial(0);
    connect(botoes_, &comum::BotoesMovimento::movimentoClicado, this, &FormVedididu::Movimento_Click);
    connect(botoes_, &comum::BotoesMovimento::filtroClicado, this, &FormVedididu::MoveFiltro_Click);
    connect(botoes_, &comum::BotoesMovimento::menuPedido, this, &FormVedididu::MenuBotao);
}

void FormVedididu::PosicionandoMovimento(QWidget* Controle, bool Jeito) {
    botoes_->AjustandoBarras(Controle, Jeito);
}

void FormVedididu::MoveFiltroVer(QWidget* Controle, bool Jeito) {
    botoes_->MoveFiltroVer(Controle, Jeito);
}

void FormVedididu::SaiDoFiltro() {
    if (!FiltroVisivel()) return;
    MoveFiltroVer(Pasta(), false);
    PosicionandoMovimento(Pasta(), true);
    NumerandoRegistro();
}

void FormVedididu::NumerandoRegistro() {
    if (comum::programa().Editando()) return;
    const int n = TotalRegistros, m = TotalMarcados;
    QString t;
    try {
        const comum::Cursor* c = DadosOrdem();
        // A row being added has no place yet: no text.
        if (c && c->EditMode() == comum::Cursor::Modo::Incluindo)
            t.clear();
        else if (!c || c->BOF())
            t = n >= 1 ? QStringLiteral("1/%1").arg(n) : QStringLiteral("0/0");
        else if (c->EOF())
            t = QStringLiteral("%1/%1").arg(n);
        else
            t = QStringLiteral("%1/%2").arg(RegistroAtual).arg(n);
    } catch (const comum::ErroBanco&) {
    }
    if (!t.isEmpty()) {
        if (NavegacaoVisivel() || n == 0)
            Status()->defineTexto(3, QStringLiteral("Registro ") + t);
        else if (FiltroVisivel())
            Status()->defineTexto(3, QString::number(m) +
                                         (m == 1 ? QStringLiteral(" Registro ") : QStringLiteral(" Registros ")) + t);
    }
    if (NavegacaoVisivel())
        botoes_->HabilitaPorPosicao(RegistroAtual, n);
    else
        botoes_->HabilitaFiltroPorPosicao(PosicaoFiltro, m);
    MostraRelatorio();
}

void FormVedididu::Movimento_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros <= 1 || !DadosOrdem()) return;
    comum::Cursor& c = *DadosOrdem();
    try {
        switch (indice) {
        case 0:
            c.MoveFirst();
            break;
        case 1:
            c.MovePrevious();
            if (c.BOF()) c.MoveFirst();
            break;
        case 2: {
            // The last report of the nearest earlier month; from the first month, the first report.
            const QDate d = NumaLinha(c) ? c.data(QStringLiteral("DataEmissao")) : QDate();
            if (!d.isValid() || !c.FindPrevious(AntesDoMes, {QDate(d.year(), d.month(), 1)})) c.MoveFirst();
            break;
        }
        case 3: {
            // The first report of the nearest later month; from the last month, the last report.
            const QDate d = NumaLinha(c) ? c.data(QStringLiteral("DataEmissao")) : QDate();
            bool achou;
            if (d.isValid())
                achou = c.FindNext(DesdeOMes, {QDate(d.year(), d.month(), 1).addMonths(1)});
            else // an undated report sorts first: the next month is the first one with reports
                achou = NumaLinha(c) && c.FindNext(QStringLiteral("DataEmissao IS NOT NULL"));
            if (!achou) c.MoveLast();
            break;
        }
        case 4:
            c.MoveNext();
            if (c.EOF()) c.MoveLast();
            break;
        case 5:
            c.MoveLast();
            break;
        default:
            return;
        }
        if (NumaLinha(c)) RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Movimento_Click"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

void FormVedididu::MoveFiltro_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros <= 0 || !DadosOrdem()) return;
    comum::Cursor& c = *DadosOrdem();
    try {
        switch (indice) {
        case 0:
            c.FindFirst(Marcado);
            PosicaoFiltro = 1;
            break;
        case 1:
            if (c.BOF() || (!c.FindPrevious(Marcado) && c.BOF())) c.FindFirst(Marcado);
            PosicaoFiltro = std::max(PosicaoFiltro - 1, 1);
            break;
        case 2:
            MoveFiltroVer(Pasta(), false);
            PosicionandoMovimento(Pasta(), true);
            break;
        case 3:
            if (c.EOF() || (!c.FindNext(Marcado) && c.EOF())) c.FindLast(Marcado);
            PosicaoFiltro = std::min(PosicaoFiltro + 1, TotalMarcados);
            break;
        case 4:
            c.FindLast(Marcado);
            PosicaoFiltro = TotalMarcados;
            break;
        default:
            return;
        }
        if (NumaLinha(c)) RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro no Move_Click"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

void FormVedididu::ResultadoFiltro() {
    const int achados = Procura()->Abre(banco());
    TotalMarcados = achados;
    if (achados < 0) return; // cancelled: nothing shown, nothing changes
    // The reports read again, back on the one shown: reports another PC saved since the load can
    // be among the marked ones, and the counter must count them.
    qint64 mostrado = 0;
    if (const comum::Cursor* c = DadosOrdem(); c && NumaLinha(*c))
        mostrado = c->inteiro(QStringLiteral("NumRelatorio"));
    TotalRegistros = TotalDeRegistros();
    if (comum::Cursor* c = DadosOrdem()) {
        if (mostrado == 0 || !c->FindFirst(QStringLiteral("NumRelatorio = ?"), {mostrado})) {
            if (!NumaLinha(*c) && c->RecordCount() > 0) c->MoveFirst();
        }
        RegistroAtual = NumaLinha(*c) ? c->AbsolutePosition() + 1 : 0;
    }
    if (!comum::AvisaEncontrados(achados)) {
        NumerandoRegistro();
        return;
    }
    PosicionandoMovimento(Pasta(), false);
    MoveFiltroVer(Pasta(), true);
    PosicaoFiltro = 1;
    if (comum::Cursor* c = DadosOrdem()) {
        if (c->FindFirst(Marcado)) RegistroAtual = c->AbsolutePosition() + 1;
    }
    NumerandoRegistro();
}

} // namespace producao
