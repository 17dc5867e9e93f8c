// The browse rows under the tabs: record and date moves, the marked records of the last search,
// the record counter with the buttons it enables, and the search result.
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/ProcurarFiltro.h"
#include "ui/ProcurarRezove.h"
#include "ui/RegistroVenda.h"
#include <QKeyEvent>
#include <QPushButton>
#include <functional>

namespace vendas {

namespace {

// The marks of this connection's last search: another PC's search never changes them.
const QString Marcado = comum::CondicaoMarcado(QStringLiteral("Venda.Codigo"));
const QString CriterioMarcado = QStringLiteral("Marca = True");

// The rows' keys, with the browse rows' own tables; held with any modifier too, as this window
// always took them.
class TeclasMovimento : public QObject {
public:
    TeclasMovimento(QObject* pai, std::function<bool(QObject*, int)> tecla) : QObject(pai), tecla_(std::move(tecla)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && tecla_(objeto, static_cast<QKeyEvent*>(evento)->key())) return true;
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<bool(QObject*, int)> tecla_;
};

} // namespace

void VendForm::montaMovimento() {
    if (movimento_) return;
    movimento_ =
        new comum::BotoesMovimento(central_, {QStringLiteral("primeiro registro"), QStringLiteral("registro anterior"),
                                              QStringLiteral("data anterior"), QStringLiteral("próxima data"),
                                              QStringLiteral("próximo registro"), QStringLiteral("último registro")});
    for (int i = 0; i < 6; ++i)
        movimento_->Movimento(i)->hide();
    // Only the navigation row sounds on hover, and its first button counts as entered already.
    movimento_->defineSomAoPassar(true, false);
    movimento_->defineUltimoInicial(0);
    movimento_->defineHabilitacao({.focaComPoucos = true, .umMarcadoSoVisivel = true});
    connect(movimento_, &comum::BotoesMovimento::movimentoClicado, this, &VendForm::Movimento_Click);
    connect(movimento_, &comum::BotoesMovimento::filtroClicado, this, &VendForm::MoveFiltro_Click);
    connect(movimento_, &comum::BotoesMovimento::menuPedido, this, &VendForm::MenuBotao);
    auto* teclas = new TeclasMovimento(this, [this](QObject* objeto, int tecla) {
        for (int i = 0; i < 6; ++i) {
            if (objeto != movimento_->Movimento(i)) continue;
            const int k = movimento_->BotaoDaTecla(0, tecla);
            if (k >= 0 && movimento_->Movimento(k)->isEnabled()) Movimento_Click(k);
            return k >= 0;
        }
        for (int i = 0; i < 5; ++i) {
            if (objeto != movimento_->MoveFiltro(i)) continue;
            const int k = movimento_->BotaoDaTecla(1, tecla);
            // F leaves filter mode from any button; the other keys act only through an enabled button.
            if (k == 2 || (k >= 0 && movimento_->MoveFiltro(k)->isEnabled())) MoveFiltro_Click(k);
            return k >= 0;
        }
        return false;
    });
    for (int i = 0; i < 6; ++i)
        movimento_->Movimento(i)->installEventFilter(teclas);
    for (int i = 0; i < 5; ++i)
        movimento_->MoveFiltro(i)->installEventFilter(teclas);
}

void VendForm::Navegar(bool mostra) {
    movimento_->HabilitandoNavegacao(mostra);
}

void VendForm::PosicionandoMovimento(QWidget* controle, bool mostra) {
    movimento_->AjustandoBarras(controle, mostra);
}

void VendForm::MoveFiltroVer(QWidget* controle, bool mostra) {
    movimento_->MoveFiltroVer(controle, mostra);
}

void VendForm::NumerandoRegistro() {
    if (comum::programa().Editando()) return;
    const int n = TotalRegistros, i = RegistroAtual, m = TotalMarcados, j = PosicaoMarcado;
    QString t;
    try {
        if (!TemDadosRezove() || DadosRezove().BOF())
            t = n >= 1 ? QStringLiteral("1/%1").arg(n) : QStringLiteral("0/0");
        else if (DadosRezove().EOF())
            t = QStringLiteral("%1/%1").arg(n);
        else
            t = QStringLiteral("%1/%2").arg(i).arg(n);
    } catch (const comum::ErroBanco&) {
    }
    if (!t.isEmpty()) {
        if (NavegacaoVisivel())
            Status()->defineTexto(3, QStringLiteral("Registro ") + t);
        else if (FiltroVisivel())
            Status()->defineTexto(3, QString::number(m) +
                                         (m == 1 ? QStringLiteral(" Registro ") : QStringLiteral(" Registros ")) + t);
    }
    if (NavegacaoVisivel())
        movimento_->HabilitaPorPosicao(i, n);
    else
        movimento_->HabilitaFiltroPorPosicao(j, m);
    registro()->MostrandoRegistro();
}

void VendForm::Movimento_Click(int indice) {
    LinhaProd = 0;
    LinhaPagto = 0;
    comum::TocaSom(7);
    if (TotalRegistros <= 1 || !TemDadosRezove()) return;
    comum::Cursor& c = DadosRezove();
    // A failed step is passed over: the record the list stands on is shown all the same.
    try {
        switch (indice) {
        case 0:
            Validando(1);
            c.MoveFirst();
            break;
        case 1:
            Validando(2);
            c.MovePrevious();
            if (c.BOF()) {
                Validando(1);
                c.MoveFirst();
            }
            break;
        case 2:
        case 3: {
            // The list is in date order: the nearest other date is the nearest record with another
            // date that way; with none, the first or the last record. Dates compare by day.
            const QDate d = c.BOF() || c.EOF() ? QDate() : c.data(QStringLiteral("DataDocumento"));
            CriterioBusca = QStringLiteral("DataDocumento %1 #%2#")
                                .arg(indice == 2 ? QLatin1Char('<') : QLatin1Char('>'))
                                .arg(d.toString(QStringLiteral("MM/dd/yyyy")));
            const comum::Cursor::Predicado outraData = [indice, d](const comum::Cursor& r) {
                const QDate e = r.data(QStringLiteral("DataDocumento"));
                return d.isValid() && e.isValid() && (indice == 2 ? e < d : e > d);
            };
            bool achou;
            if (indice == 2)
                achou = c.BOF() ? c.FindFirst(outraData) : c.FindPrevious(outraData);
            else
                achou = c.EOF() ? c.FindLast(outraData) : c.FindNext(outraData);
            if (!achou) indice == 2 ? c.MoveFirst() : c.MoveLast();
            RegistroAtual = c.AbsolutePosition() + 1;
            break;
        }
        case 4:
            Validando(3);
            c.MoveNext();
            if (c.EOF()) {
                Validando(4);
                c.MoveLast();
            }
            break;
        case 5:
            Validando(4);
            c.MoveLast();
            break;
        default:
            return;
        }
    } catch (const comum::ErroBanco&) {
    }
    NumerandoRegistro();
}

void VendForm::MoveFiltro_Click(int indice) {
    comum::TocaSom(7);
    if (TotalRegistros <= 0 || !TemDadosRezove()) return;
    LinhaProd = 0;
    LinhaPagto = 0;
    CriterioBusca = CriterioMarcado;
    comum::Cursor& c = DadosRezove();
    try {
        switch (indice) {
        case 0:
            c.FindFirst(Marcado);
            PosicaoMarcado = 1;
            break;
        case 1:
            if (c.BOF() || (!c.FindPrevious(Marcado) && c.BOF())) c.FindFirst(Marcado);
            PosicaoMarcado = std::max(PosicaoMarcado - 1, 1);
            break;
        case 2:
            MoveFiltroVer(pasta_, false);
            PosicionandoMovimento(pasta_, true);
            break;
        case 3:
            if (c.EOF() || (!c.FindNext(Marcado) && c.EOF())) c.FindLast(Marcado);
            PosicaoMarcado = std::min(PosicaoMarcado + 1, TotalMarcados);
            break;
        case 4:
            c.FindLast(Marcado);
            PosicaoMarcado = TotalMarcados;
            break;
        default:
            return;
        }
        if (!c.BOF() && !c.EOF()) RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco&) {
    }
    NumerandoRegistro();
}

void VendForm::ResultadoFiltro() {
    try {
        TotalMarcados = ProcurarRezove::Executa(banco(), ModoPedido, this);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Resultado Filtro"), e.descricao(), e.numero());
        TotalMarcados = -1;
    }
    // Back on the record shown before the search; the count follows the list read again.
    OrdenarRezove(ClienteAtual, CodigoAtual);
    if (TemDadosRezove()) TotalRegistros = DadosRezove().RecordCount();
    if (TotalMarcados < 0 || !comum::AvisaEncontrados(TotalMarcados)) {
        // The list was read again: the counter and the record shown follow it (another PC may have
        // added or deleted documents meanwhile).
        NumerandoRegistro();
        return;
    }
    PosicionandoMovimento(pasta_, false);
    MoveFiltroVer(pasta_, true);
    CriterioBusca = CriterioMarcado;
    PosicaoMarcado = 1;
    try {
        comum::Cursor& c = DadosRezove();
        if (c.FindFirst(Marcado)) RegistroAtual = c.AbsolutePosition() + 1;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Resultado Filtro"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

} // namespace vendas
