#include "DialogosImagemTabela.h"
#include "Editor.h"
#include "VistaPaginas.h"
#include "VisualizarImpressao.h"
#include "reports/ArquivoDocumento.h"
#include "reports/PaginasTexto.h"
#include "reports/UnidadesEditor.h"

#include "core/Servicos.h"
#include "ui/BarraComandos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace vendas {

namespace {

// A file dialog filter as the editor lists them ("Pedidos (*.ped)", ...), the chosen entry
// (from 1) first, the others after it in their order.
QString Filtro(const QStringList& entradas, int escolhida) {
    QStringList l;
    const int i = escolhida - 1;
    if (i >= 0 && i < entradas.size()) l << entradas.at(i);
    for (int k = 0; k < entradas.size(); ++k)
        if (k != i) l << entradas.at(k);
    return l.join(QStringLiteral(";;"));
}

const QStringList& FiltrosDocumento() {
    static const QStringList f{QStringLiteral("Pedidos (*.ped)"), QStringLiteral("Orçamentos (*.orc)"),
                               QStringLiteral("Modelos (*.txm)"), QStringLiteral("Format Rich Text (*.rtf)"),
                               QStringLiteral("Todos Arquivos (*.*)")};
    return f;
}

// Image attributes the image dialog edits, kept on the picture's format (saved with native files).
enum PropriedadeImagem {
    ImagemDistancia = QTextFormat::UserProperty + 0x4D00, // + 0..3: left, top, right, bottom (twips)
    ImagemRapida = ImagemDistancia + 4,
    ImagemGravar = ImagemDistancia + 5,
};

struct Sobreposicao {
    explicit Sobreposicao(Qt::CursorShape forma) { QApplication::setOverrideCursor(forma); }
    ~Sobreposicao() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void Editor::FileOpenProc(const QString& chave) {
    QString caminho;
    if (chave == QLatin1String("ID_AbrirModelo")) {
        caminho = comum::servicos().arquivos->escolheParaAbrir(
            QStringLiteral("Abrir Arquivo Modelo"), PastaDados(QStringLiteral("Dados\\Modelos\\")),
            Filtro({QStringLiteral("Modelos (*.txm)"), QStringLiteral("Format Rich Text (*.rtf)"),
                    QStringLiteral("Todos Arquivos (*.*)")},
                   1));
    } else {
        caminho =
            comum::servicos().arquivos->escolheParaAbrir(QStringLiteral("Abrir Arquivo"), PastaDados(pastaDoModo()),
                                                         Filtro(FiltrosDocumento(), origem_.ModoPedido ? 1 : 2));
    }
    if (caminho.isEmpty()) return; // cancelled: nothing changes
    OpenFile(caminho);
}

bool Editor::OpenFile(const QString& caminhoDado) {
    QString caminho = caminhoDado.trimmed();
    const bool estavaCarregado = carregado_;
    carregado_ = false; // the load's own changes are not the user's
    ResultadoArquivo r;
    {
        Sobreposicao espera(Qt::WaitCursor);
        r = AbrindoArquivo(*Documento(), caminho);
    }
    carregado_ = estavaCarregado;
    if (!r) {
        comum::MsgBox(r.mensagem, comum::vb::OKOnly, tituloPrograma());
        return false;
    }
    // The page and the logo switch came with the file; the picture is always the company's.
    vista_->definePagina(PaginaDe(*Documento()));
    vista_->defineCaminhoLogo(origem_.CaminhoLogo);
    ComLogo = vendas::ComLogo(*Documento()) ? 1 : 0;
    vista_->defineLogo(ComLogo == 1);
    if (QAction* logo = menu_->Acao(QStringLiteral("ID_Logomarca"))) logo->setChecked(ComLogo == 1);
    Documento()->setModified(false);
    Documento()->clearUndoRedoStacks(); // undo never takes the user back into the previous file
    TextoAlterado = false;
    DefineCaminho(caminho);
    SeparaNomeArquivo(caminho, NomeDocumento, ArquivoDocumento);
    vista_->setTextCursor(QTextCursor(Documento()));
    AjustarAltura();
    MostraInicio();
    return true;
}

bool Editor::FileSaveProc(const QString& tipo) {
    if (tipo == QLatin1String("Modelo")) {
        const QString caminho = ObterNomeArquivo(tipo);
        return !caminho.isEmpty() && SaveFile(caminho);
    }
    QString titulo = windowTitle();
    const QString caminho = SeparaNomeArquivo(titulo, NomeDocumento, ArquivoDocumento);
    if (NomeDocumento == QLatin1String("Sem Nome") || caminho.isEmpty()) {
        ArquivoDocumento = QStringLiteral("Sem Nome") + extensaoDoModo();
        NomeDocumento = QStringLiteral("Sem Nome");
        return FileSaveAsProc();
    }
    return SaveFile(caminho);
}

bool Editor::FileSaveAsProc() {
    const QString caminho = ObterNomeArquivo({});
    return !caminho.isEmpty() && SaveFile(caminho);
}

QString Editor::ObterNomeArquivo(const QString& tipo) {
    QString pasta, extensao;
    int filtro = 1;
    if (tipo == QLatin1String("Modelo")) {
        pasta = PastaDados(QStringLiteral("Dados\\Modelos\\"));
        extensao = QStringLiteral(".txm");
        filtro = 3;
    } else {
        pasta = PastaDados(pastaDoModo());
        extensao = extensaoDoModo();
        filtro = origem_.ModoPedido ? 1 : 2;
    }
    QString titulo = windowTitle();
    SeparaNomeArquivo(titulo, NomeDocumento, ArquivoDocumento);
    const QString proposto = QDir(pasta).filePath(NomeDocumento);
    QString caminho = comum::servicos().arquivos->escolheParaGravar(QStringLiteral("Salvar como ..."), proposto,
                                                                    Filtro(FiltrosDocumento(), filtro));
    if (caminho.isEmpty()) return {};
    const QString escolhido = caminho;
    caminho = comum::Arquivos::ComExtensao(caminho, extensao);
    // The dialog asked about the name as typed; a file under the name with its extension is asked about here.
    if (caminho != escolhido && QFileInfo::exists(caminho) &&
        comum::MsgBox(QStringLiteral("O arquivo ") + caminho + QStringLiteral(" já existe.\nDeseja substituí-lo?"),
                      comum::vb::YesNo | comum::vb::Exclamation | comum::vb::DefaultButton2,
                      QStringLiteral("Salvar como ...")) != comum::vb::Yes)
        return {};
    SeparaNomeArquivo(caminho, NomeDocumento, ArquivoDocumento);
    return caminho;
}

bool Editor::SaveFile(const QString& caminhoDado) {
    QString caminho = caminhoDado.trimmed();
    ResultadoArquivo r;
    {
        Sobreposicao espera(Qt::WaitCursor);
        // The mode's folder may be missing from an old installation: it is made, as it is ours.
        const QFileInfo info(caminho);
        if (!info.absoluteDir().exists()) QDir().mkpath(info.absolutePath());
        r = GravandoArquivo(*Documento(), caminho);
    }
    if (!r) {
        comum::MsgBox(r.mensagem, comum::vb::OKOnly, tituloPrograma());
        // The document keeps the name of its caption, not the one of the file it could not become.
        QString titulo = windowTitle();
        SeparaNomeArquivo(titulo, NomeDocumento, ArquivoDocumento);
        return false;
    }
    Documento()->setModified(false);
    TextoAlterado = false;
    DefineCaminho(caminho);
    SeparaNomeArquivo(caminho, NomeDocumento, ArquivoDocumento);
    return true;
}

void Editor::InsertTextProc() {
    const QString caminho = comum::servicos().arquivos->escolheParaAbrir(
        QStringLiteral("Insert Text"), PastaDados(pastaDoModo()),
        Filtro({QStringLiteral("Text (*.txt)"), QStringLiteral("RTF Format (*.rtf)"),
                QStringLiteral("Todos Arquivos (*.*)")},
               1));
    if (caminho.isEmpty()) return;
    ResultadoArquivo r;
    {
        Sobreposicao espera(Qt::SizeVerCursor);
        QTextCursor c = vista_->textCursor();
        r = InserindoArquivo(c, caminho);
        if (r) vista_->setTextCursor(c);
    }
    if (!r) comum::MsgBox(r.mensagem, comum::vb::OKOnly, tituloPrograma());
}

void Editor::FilePrint() {
    // The job, and a PDF file when no printer is installed, take the document's name.
    ImprimindoDocumento(*Documento(), NomeDocumento, {}, ProgressoNaJanela(this, NomeDocumento));
}

void Editor::LogoLigado(bool ligado) {
    const int antes = ComLogo;
    // A company without a logo picture: said when the user asks for it, and the tool goes back off.
    if (ligado && carregado_ && (origem_.CaminhoLogo.isEmpty() || !QFileInfo::exists(origem_.CaminhoLogo))) {
        comum::MsgBox(QStringLiteral("A logomarca da empresa não foi encontrada.\nColoque o arquivo logo.bmp na pasta "
                                     "Imagens dos dados."),
                      comum::vb::Information, tituloPrograma());
        if (QAction* logo = menu_->Acao(QStringLiteral("ID_Logomarca"))) logo->setChecked(false);
        ligado = false;
    }
    ComLogo = ligado ? 1 : 0;
    vista_->defineCaminhoLogo(origem_.CaminhoLogo);
    vista_->defineLogo(ligado);
    if (carregado_ && ComLogo != antes) TextoAlterado = true; // the switch is saved with the document
    vista_->viewport()->update();
}

void Editor::InserindoImagem() {
    QStringList padroes;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        padroes << QStringLiteral("*.") + QString::fromLatin1(f);
    QStringList filtros{QStringLiteral("Imagens (%1)").arg(padroes.join(QLatin1Char(' ')))};
    for (const QString& p : padroes)
        filtros << QStringLiteral("%1 (%2)").arg(p.mid(2).toUpper(), p);
    const QString caminho = comum::servicos().arquivos->escolheParaAbrir(
        QStringLiteral("Inserir Imagem"), PastaDados(QStringLiteral("Imagens\\")), filtros.join(QStringLiteral(";;")));
    if (caminho.isEmpty()) return; // a cancel says nothing
    QImageReader leitor(caminho);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        comum::MsgBox(QStringLiteral("Cannot Insert image: ") + caminho + QStringLiteral(". Error ") +
                          leitor.errorString() + QStringLiteral("."),
                      comum::vb::OKOnly, tituloPrograma());
        return;
    }
    const QUrl nome = QUrl::fromLocalFile(caminho);
    Documento()->addResource(QTextDocument::ImageResource, nome, imagem);
    // Its own size at 100 %, in the text's units of 1/96 inch.
    const double dpiX = imagem.dotsPerMeterX() > 0 ? imagem.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = imagem.dotsPerMeterY() > 0 ? imagem.dotsPerMeterY() * 0.0254 : 96.0;
    double largura = imagem.width() * 96.0 / dpiX, altura = imagem.height() * 96.0 / dpiY;
    // A picture wider than the writing width would be cut at the page's edge: it is brought down to
    // that width, keeping its proportions.
    const RegistroPagina p = vista_->pagina();
    const double util = TwipsParaUnidades(p.PageWidth - p.PageMarginL - p.PageMarginR);
    if (util > 0 && largura > util) {
        altura *= util / largura;
        largura = util;
    }
    QTextImageFormat f;
    f.setName(nome.toString());
    f.setWidth(largura);
    f.setHeight(altura);
    QTextCursor c = vista_->textCursor();
    c.insertImage(f);
    vista_->setTextCursor(c);
}

void Editor::FormataImagem() {
    QTextCursor c = vista_->textCursor();
    // A picture is selected when the selection is that one character.
    QTextCursor fim(Documento());
    fim.setPosition(c.selectionEnd()); // the format of the character before it, whichever way it was selected
    const bool selecionada =
        c.hasSelection() && c.selectionEnd() - c.selectionStart() == 1 && fim.charFormat().isImageFormat();
    AtributosImagem atuais;
    atuais.selecionada = selecionada;
    QTextImageFormat formato = selecionada ? fim.charFormat().toImageFormat() : QTextImageFormat();
    if (selecionada) {
        for (int i = 0; i < 4; ++i)
            atuais.distancias[static_cast<size_t>(i)] = formato.intProperty(ImagemDistancia + i);
        atuais.exibicaoRapida = formato.boolProperty(ImagemRapida);
        atuais.gravarNoArquivo = !formato.hasProperty(ImagemGravar) || formato.boolProperty(ImagemGravar);
    }
    frmImageDlg dialogo(atuais, this);
    if (dialogo.exec() != QDialog::Accepted || !selecionada) return;
    const AtributosImagem& novo = dialogo.Resultado();
    QTextImageFormat mudanca;
    for (int i = 0; i < 4; ++i)
        mudanca.setProperty(ImagemDistancia + i, novo.distancias[static_cast<size_t>(i)]);
    mudanca.setProperty(ImagemRapida, novo.exibicaoRapida);
    mudanca.setProperty(ImagemGravar, novo.gravarNoArquivo);
    c.mergeCharFormat(mudanca);
}

} // namespace vendas
