#include "Editor.h"
#include "EditorPecas.h"
#include "VistaPaginas.h"
#include "reports/PaginasTexto.h"
#include "reports/UnidadesEditor.h"

#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "ui/BarraComandos.h"
#include "ui/JanelaPrincipal.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QVBoxLayout>

namespace vendas {

namespace {

// Design heights in pixels (twips / 15): fonts bar and ruler 495, bottom row 288; `Aviso` 4500 wide.
constexpr int AlturaBarraBotao = 33;
constexpr int AlturaRegua = 33;
constexpr int AlturaLinhaBaixo = 19;
constexpr int LarguraAviso = 300;

} // namespace

Editor::Editor(const OrigemEditor& origem, comum::BancoDados& banco, QWidget* parent)
    : QDialog(parent), origem_(origem), banco_(banco) {
    setObjectName(QStringLiteral("Editor"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Menus and bands belong to a main window; this one lives inside the dialog.
    interna_ = new QMainWindow(this);
    interna_->setWindowFlags(Qt::Widget);
    layout->addWidget(interna_);
    central_ = new QWidget(interna_);
    central_->setObjectName(QStringLiteral("Central"));
    interna_->setCentralWidget(central_);
    central_->installEventFilter(this);

    vista_ = new VistaPaginas(central_);
    vista_->setObjectName(QStringLiteral("TextoEditor"));
    barraBotao_ = new BarraFontesEditor(vista_, central_);
    regua_ = new ReguaEditor(vista_, central_);
    aviso_ = new QLabel(QStringLiteral(" Barra de Informações"), central_);
    aviso_->setObjectName(QStringLiteral("Aviso"));
    aviso_->setFrameShape(QFrame::StyledPanel);
    aviso_->setFrameShadow(QFrame::Sunken);
    status_ = new StatusEditor(central_);
    // The design width, or what the longest info text needs in the font the label has here.
    const QFontMetrics medida(aviso_->font());
    int texto = 0;
    for (const QString& t : {QStringLiteral(" Barra de Informações - Pressione <F1> para ajuda"),
                             QStringLiteral(" Escolha a amplitude do zoom de visualização")})
        texto = std::max(texto, medida.horizontalAdvance(t));
    larguraAviso_ = std::max(LarguraAviso, texto + 2 * aviso_->frameWidth() + 2 * aviso_->margin() + 8);

    escolheCor = [this](const QColor& inicial) -> std::optional<QColor> {
        QColorDialog dialogo(inicial, this);
        dialogo.setWindowTitle(QStringLiteral("Cor"));
        dialogo.setOption(QColorDialog::DontUseNativeDialog);
        if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
        return dialogo.currentColor();
    };

    montaComandos();
    ligaEventos();
    comum::JanelaPrincipal::DefineContextoAjuda(this, 4050); // the editor's page of the program's help
}

Editor::~Editor() = default;

QTextDocument* Editor::Documento() const {
    return vista_->document();
}

QTextCursor Editor::Cursor() const {
    return vista_->textCursor();
}

QString Editor::tituloPrograma() const {
    return comum::programa().identidade.titulo;
}

QString Editor::PastaDados(const QString& relativa) const {
    return comum::ResolveCaminho(comum::programa().pastaDados, relativa);
}

QString Editor::pastaDoModo() const {
    return origem_.ModoPedido ? QStringLiteral("Dados\\Rezove\\") : QStringLiteral("Dados\\Orçamentos\\");
}

QString Editor::extensaoDoModo() const {
    return origem_.ModoPedido ? QStringLiteral(".ped") : QStringLiteral(".orc");
}

QString Editor::CaminhoDoTitulo() const {
    QString titulo = windowTitle();
    QString nome, arquivo;
    return SeparaNomeArquivo(titulo, nome, arquivo);
}

void Editor::DefineCaminho(const QString& caminho) {
    setWindowTitle(QStringLiteral("Editor Control - [") + caminho + QLatin1Char(']'));
}

bool Editor::Carrega() {
    // 1. The currency words of the company.
    try {
        Moedas = comum::LeNomesMoeda(banco_);
    } catch (const std::exception&) {
        Moedas = {}; // the words then keep the suite's own names
    }
    // 2. and 3. The bottom row, then the place of the sales window.
    if (origem_.geometria.isValid()) {
        setGeometry(origem_.geometria);
    } else {
        const QRect tela =
            QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
        resize(std::min(1000, tela.width()), std::min(720, tela.height()));
    }
    // 5. The untitled caption: the Rezove folder in both modes.
    DefineCaminho(PastaDados(QStringLiteral("Dados\\Rezove\\Sem Nome") + extensaoDoModo()));
    // 6. Dialogs in centimetres.
    UnidadeDialogo() = Centimetro;
    // 7. The six field lists.
    montaCampos();
    // 8. The empty document with the standard paragraph.
    Iniciando();
    QTextCursor c = vista_->textCursor();
    FormatoPadrao(c);
    vista_->setTextCursor(c);
    // 9. The logo tool from the setting (absent: off).
    TextoAlterado = false;
    const int logo =
        comum::servicos()
            .configuracoes->le(QStringLiteral("Lumetra"), QStringLiteral("Editor"), QStringLiteral("Logomarca"), 0)
            .toInt();
    menu_->DefineEstado(QStringLiteral("ID_Logomarca"), logo == 1);
    // 10. The merge only with records in the sales list.
    menu_->Habilita(QStringLiteral("ID_Mesclar"), origem_.TemRegistros);
    carregado_ = true;
    // 11. An empty document.
    if (origem_.EditorEmBranco) {
        ArquivoModelo.clear();
        QTextCursor quebra = vista_->textCursor();
        quebra.insertBlock();
        Documento()->clearUndoRedoStacks();
        TextoAlterado = false;
        AjustarAltura();
        return true;
    }
    // 12. The mode's template, named after the sale.
    ArquivoModelo = PastaDados(origem_.ModoPedido ? QStringLiteral("Dados\\Modelos\\ModeloVenda.txm")
                                                  : QStringLiteral("Dados\\Modelos\\ModeloOrc.txm"));
    comum::servicos().configuracoes->grava(
        QStringLiteral("Lumetra"), QStringLiteral("Editor"),
        origem_.ModoPedido ? QStringLiteral("ModeloVenda") : QStringLiteral("ModeloOrcamento"), ArquivoModelo);
    OpenFile(ArquivoModelo);
    nomeiaPelaVenda();
    TextoAlterado = false;
    AjustarAltura();
    return true;
}

QString Editor::NomeSeguro(const QString& numero) {
    QString nome = numero.trimmed();
    for (QChar& ch : nome)
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('-')) ch = QLatin1Char('_');
    return nome.isEmpty() ? QStringLiteral("Sem Nome") : nome;
}

void Editor::nomeiaPelaVenda() {
    const QString numero = NomeSeguro(origem_.NumeroDocumento);
    DefineCaminho(PastaDados(pastaDoModo() + numero + extensaoDoModo()));
    ArquivoDocumento = numero + extensaoDoModo();
    NomeDocumento = numero;
}

void Editor::Iniciando() {
    vista_->novoDocumento(); // A4 of 11906 x 16837, left margin 1700, the others 1440, "Tahoma" 12
    RegistroPagina pagina = PaginaPadrao();
    vista_->definePagina(pagina);
    vista_->defineCaminhoLogo(origem_.CaminhoLogo);
    vista_->defineLogo(ComLogo == 1); // the tool's state holds for every document
    vista_->defineZoom(100);
    NomeDocumento = QStringLiteral("Sem Nome");
    ArquivoDocumento = QStringLiteral("Sem Nome") + extensaoDoModo();
    QTextCursor c = vista_->textCursor();
    QTextCharFormat preto;
    preto.setForeground(QColor(0, 0, 0));
    c.mergeCharFormat(preto);
    c.insertBlock();
    c.movePosition(QTextCursor::Start);
    vista_->setTextCursor(c);
    vista_->setCurrentCharFormat(c.charFormat());
    MostraInicio();
    Documento()->setModified(false);
    Documento()->clearUndoRedoStacks(); // a new document cannot be undone into the old one
    atualizaStatus();
}

void Editor::MostraInicio() {
    if (vista_->textCursor().position() != 0) vista_->setTextCursor(QTextCursor(Documento()));
    // The whole first page in view, from its top edge: the caret alone would leave the top margin
    // scrolled away.
    vista_->verticalScrollBar()->setValue(vista_->verticalScrollBar()->minimum());
    vista_->horizontalScrollBar()->setValue(vista_->horizontalScrollBar()->minimum());
}

void Editor::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The caret was placed while the window had no size yet, and the view scrolled for a tiny
    // viewport: the window opens on the first page's top edge, the caret where the load left it.
    vista_->verticalScrollBar()->setValue(vista_->verticalScrollBar()->minimum());
    vista_->horizontalScrollBar()->setValue(vista_->horizontalScrollBar()->minimum());
}

void Editor::AjustarAltura() {
    // The bars that show stack from the top; the text area takes what is left above the bottom row.
    const int largura = central_->width(), altura = central_->height();
    int topo = 0;
    if (!barraBotao_->isHidden()) {
        barraBotao_->setGeometry(0, topo, largura, AlturaBarraBotao);
        topo += AlturaBarraBotao;
    }
    if (!regua_->isHidden()) {
        regua_->setGeometry(0, topo, largura, AlturaRegua);
        topo += AlturaRegua;
    }
    int base = altura;
    if (!status_->isHidden()) {
        base = altura - AlturaLinhaBaixo;
        const int larguraAviso = std::min(larguraAviso_, largura);
        aviso_->setGeometry(0, base, larguraAviso, AlturaLinhaBaixo);
        if (largura - larguraAviso > 0)
            status_->setGeometry(larguraAviso, base, largura - larguraAviso, AlturaLinhaBaixo);
    }
    vista_->setGeometry(0, topo, largura, std::max(0, base - topo));
    atualizaRegua();
    vista_->update();
    update();
}

void Editor::atualizaRegua() {
    // The ruler follows the page's writing width where the view shows it, at its zoom and scroll.
    const RegistroPagina p = vista_->pagina();
    const QPointF esquerda = vista_->paraVista(QPointF(TwipsParaUnidades(p.PageMarginL), 0));
    const QPointF direita = vista_->paraVista(QPointF(TwipsParaUnidades(p.PageWidth - p.PageMarginR), 0));
    const QPointF cm = vista_->paraVista(QPointF(TwipsParaUnidades(p.PageMarginL + 567), 0));
    const int deslocamento = vista_->viewport()->mapTo(central_, QPoint(0, 0)).x();
    regua_->DefineEscala(deslocamento + static_cast<int>(esquerda.x()), static_cast<int>(direita.x() - esquerda.x()),
                         cm.x() - esquerda.x());
}

void Editor::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    AjustarAltura();
}

bool Editor::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == central_ && evento->type() == QEvent::Resize) AjustarAltura();
    // The view's own area settles after the window's (its resize comes late on the first showing):
    // the ruler follows it.
    if (vista_ && objeto == vista_->viewport() && evento->type() == QEvent::Resize) atualizaRegua();
    if (menu_ && objeto == menu_->Caixa(QStringLiteral("ID_Zoom"))) {
        if (evento->type() == QEvent::Enter)
            aviso_->setText(QStringLiteral(" Escolha a amplitude do zoom de visualização"));
        else if (evento->type() == QEvent::Leave)
            aviso_->setText(QStringLiteral(" Barra de Informações - Pressione <F1> para ajuda"));
    }
    if (vista_ && objeto == vista_->viewport() && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && !vista_->textCursor().hasSelection())
        selecionaImagem(static_cast<QMouseEvent*>(evento)->position());
    if (vista_ && objeto == vista_->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(evento);
        MenuInserir(m->button(), m->globalPosition().toPoint());
        if (m->button() == Qt::RightButton) return true; // the caret stays where the field goes
    }
    if (vista_ && objeto == vista_ && evento->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(evento)->reason() == QContextMenuEvent::Keyboard) {
        // The menu key opens the field popup under the caret, as the right button does under the pointer.
        MenuInserir(Qt::RightButton, vista_->viewport()->mapToGlobal(vista_->retanguloCursor().bottomLeft()));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void Editor::selecionaImagem(const QPointF& pontoVista) {
    // A click on a picture selects it, so that "Imagem ..." of the format menu finds it.
    const QPointF ponto = vista_->paraDocumento(pontoVista);
    const int posicao = Documento()->documentLayout()->hitTest(ponto, Qt::ExactHit);
    if (posicao < 0) return;
    for (int p : {posicao, posicao - 1}) {
        if (p < 0) continue;
        QTextCursor c(Documento());
        c.setPosition(p);
        c.setPosition(p + 1, QTextCursor::KeepAnchor);
        QTextCursor depois(Documento());
        depois.setPosition(std::min(p + 1, Documento()->characterCount() - 1));
        if (c.selectedText() != QString(QChar::ObjectReplacementCharacter) || !depois.charFormat().isImageFormat())
            continue;
        // The picture's own box on the page: a click beside it on the line is no click on it.
        const QTextBlock bloco = Documento()->findBlock(p);
        const QTextLayout* layout = bloco.layout();
        const QTextLine linha = layout ? layout->lineForTextPosition(p - bloco.position()) : QTextLine();
        if (!linha.isValid()) continue;
        const QPointF origem = Documento()->documentLayout()->blockBoundingRect(bloco).topLeft();
        const QTextImageFormat f = depois.charFormat().toImageFormat();
        const double x = origem.x() + linha.cursorToX(p - bloco.position());
        const QRectF caixa(x, origem.y() + linha.y(), f.width(), linha.height());
        if (!caixa.contains(ponto)) continue;
        vista_->setTextCursor(c);
        return;
    }
}

void Editor::atualizaStatus() {
    status_->Define(vista_->paginaAtual(), vista_->linhaAtual(), vista_->colunaAtual());
}

bool Editor::PodeFechar() {
    if (!TextoAlterado) return true;
    const int r =
        comum::MsgBox(QStringLiteral("Deseja salvar as alterações em ") + ArquivoDocumento + QStringLiteral("?"),
                      comum::vb::YesNoCancel | comum::vb::Exclamation, QStringLiteral("Salvar Documento"));
    if (r == comum::vb::Cancel) return false;
    if (r == comum::vb::No) return true;
    const QString caminho = ObterNomeArquivo({});
    // Closes only once the document is saved.
    return !caminho.isEmpty() && SaveFile(caminho);
}

void Editor::descarrega() {
    if (!ArquivoModelo.isEmpty())
        comum::servicos().configuracoes->grava(
            QStringLiteral("Lumetra"), QStringLiteral("Editor"),
            origem_.ModoPedido ? QStringLiteral("ModeloVenda") : QStringLiteral("ModeloOrcamento"), ArquivoModelo);
    origem_.EditorEmBranco = false;
}

void Editor::reject() {
    close(); // Esc and the close box go through the closing question
}

void Editor::closeEvent(QCloseEvent* evento) {
    if (fechando_) return evento->accept();
    if (!PodeFechar()) return evento->ignore();
    fechando_ = true;
    descarrega();
    evento->accept();
    QDialog::done(QDialog::Rejected);
}

void Editor::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (evento->key() == Qt::Key_F1) {
        QWidget* ativo = QApplication::focusWidget();
        comum::Ajuda(comum::JanelaPrincipal::ContextoAjuda(ativo && ativo->window() == this ? ativo : this));
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace vendas
