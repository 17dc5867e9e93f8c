#include "ImpTraco.h"
#include "Traco.h"
#include "core/BancoDados.h"
#include "core/CarregandoTraco.h"
#include "core/Cursor.h"
#include "core/ErroTraco.h"
#include "core/Erros.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "reports/Documento.h"
#include "reports/FolhaTraco.h"
#include "reports/RelTracos.h"
#include "ui/CaixaEntrada.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/PainelVisor.h"
#include "ui/Twips.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <memory>

namespace tracos {

namespace {

using comum::EmPixels;
using comum::TwipsPorPixel;

const QString Legenda = QStringLiteral("Traços de Concreto ");
constexpr int AlturaPainel = 420; // twips

} // namespace

ImpTraco::ImpTraco(QWidget* pai)
    : QDialog(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ImpTraco"));
    setWindowTitle(Legenda);
    setSizeGripEnabled(true);
    montaTela();
    Carregando();
}

ImpTraco::~ImpTraco() {
    qApp->removeEventFilter(this);
}

void ImpTraco::montaTela() {
    painel_ = new QWidget(this);
    painel_->setObjectName(QStringLiteral("Painel"));
    painel_->setAutoFillBackground(true);

    const QList<QPushButton*> botoes =
        comum::CriaBotoesPainel(painel_, this,
                                {{QRect(420, 60, 1380, 288), "Imprimir", "document-print", QStyle::SP_DialogSaveButton},
                                 {QRect(1920, 60, 300, 288), "Diminuir", "zoom-out", QStyle::SP_ArrowDown},
                                 {QRect(2280, 60, 300, 288), "Aumentar", "zoom-in", QStyle::SP_ArrowUp}},
                                [this](int i) { Botao_Click(i); });
    for (int i = 0; i < 3; ++i)
        botao_[size_t(i)] = botoes.at(i);
    botao_[0]->setText(QStringLiteral("Im&primir"));

    lente_ = comum::CriaLentePainel(painel_, QRect(2760, 60, 1152, 288), false,
                                    [this](const QString& texto) { Lente_Click(texto); });

    image1_ = new QLabel(painel_);
    image1_->setObjectName(QStringLiteral("Image1"));

    folha_ = new comum::VisorRelatorio(this);
    folha_->setObjectName(QStringLiteral("Folha"));
    comum::PreparaVisorPainel(folha_, this, true, [this] { Folha_ZoomChange(); });
}

void ImpTraco::Carregando() {
    // The editor's place and size, so the preview covers it: its frame's corner and its inner
    // size (the recorded measures are of the frame, which this window adds again).
    if (const Traco* t = Traco::principal()) {
        move(t->pos());
        resize(t->size());
        return;
    }
    const auto& m = comum::programa().MedidasPrincipal; // ... ScaleHeight, ScaleWidth: the inner size
    if (m[6] > 0 && m[7] > 0) {
        move(m[1] / TwipsPorPixel, m[0] / TwipsPorPixel);
        resize(m[7] / TwipsPorPixel, m[6] / TwipsPorPixel);
    } else {
        resize(EmPixels(9600), EmPixels(7200));
    }
}

void ImpTraco::Ativando() {
    ConfigurandoFolha();
    folha_->defineZoom(Configuracao().Zoom);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::shared_ptr<comum::Documento> documento;
    try {
        Trabalho trabalho;
        RegistroTraco registro;
        Traco* t = Traco::principal();
        if (t && t->TemDadoTraco()) {
            CarregandoTraco(t->DadoTraco(), trabalho);
            registro = LendoRegistroTraco(ColunasDoCursor(t->DadoTraco()));
        }
        documento = ImprimindoTraco(Legenda, trabalho, registro);
    } catch (...) {
        documento.reset();
        QApplication::restoreOverrideCursor();
        MostraErro(QStringLiteral("ImprimindoTraco"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Nothing drawn (no printer, or a failure): an empty page under the window's own caption,
    // never the sheet or the title of the mix shown the time before.
    setWindowTitle(documento ? documento->titulo() : Legenda);
    folha_->defineDocumento(documento);
    folha_->defineZoom(100);
    lente_->DefineTexto(QStringLiteral("100%"));
    ZoomAtual = 100;
    QApplication::restoreOverrideCursor();
}

void ImpTraco::Botao_Click(int Index) {
    comum::TocaSom(7);
    switch (Index) {
    case 0:
        imprime();
        return;
    case 1:
        folha_->defineZoom(comum::ZoomMenor(ZoomAtual));
        break;
    case 2:
        folha_->defineZoom(comum::ZoomMaior(ZoomAtual));
        break;
    default:
        return;
    }
    mostraZoom(folha_->zoom());
}

void ImpTraco::imprime() {
    if (!comum::ImprimeVisor(folha_, false))
        MostraErro(QStringLiteral("ImpTraco.Imprimir"), 0,
                   QStringLiteral("Não foi possível imprimir a folha do traço."));
}

void ImpTraco::Botao_MouseMove(int Index) {
    comum::PassouBotao(Index, UltimoBotao);
}

void ImpTraco::Lente_Click(const QString& texto) {
    comum::AplicaLente(folha_, texto, ZoomAtual, false);
}

void ImpTraco::Folha_ZoomChange() {
    mostraZoom(folha_->zoom());
}

void ImpTraco::mostraZoom(int zoom) {
    comum::MostraZoomLente(lente_, zoom, ZoomAtual);
}

bool ImpTraco::eventFilter(QObject* objeto, QEvent* evento) {
    // Every key typed in the window ends here: Esc hides it, no key reaches a control.
    if (comum::FiltraPainel(
            this, {botao_.begin(), botao_.end()}, objeto, evento, [this](int i) { Botao_MouseMove(i); },
            [this] { hide(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void ImpTraco::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    qApp->installEventFilter(this);
    // A showing of its own (not a restore from the task bar) is the window's activation.
    if (!evento->spontaneous()) Ativando();
}

void ImpTraco::hideEvent(QHideEvent* evento) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(evento);
}

void ImpTraco::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    posicionaFolha();
}

// The viewer fills the window below the panel, 60 twips in; a window too small for it leaves
// the viewer where it was.
void ImpTraco::posicionaFolha() {
    comum::PosicionaPainel(this, painel_, folha_, AlturaPainel);
    image1_->setGeometry(painel_->width() - EmPixels(480), EmPixels(60), EmPixels(420), EmPixels(288));
}

void ImpTraco::closeEvent(QCloseEvent* evento) {
    QDialog::closeEvent(evento);
    if (!evento->isAccepted()) return;
    // The close box unloads the window; until the deletion runs the editor must not find it again.
    // (Not WA_DeleteOnClose: a modal run would then delete it when Esc only hides it.)
    setObjectName(QString());
    deleteLater();
}

void ImprimeRelatorioTracos(int Numero) {
    comum::BancoDados* banco = comum::programa().banco.get();
    if (!banco) return;
    try {
        comum::ImprimeRelatorio(Numero, RelatoriosTracos(*banco, estado().CaminhoLogo));
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Imprime Relatório"), e.descricao(), e.numero());
    }
}

} // namespace tracos
