#pragma once
// The document editor of quotes and orders, modal over the sales window: a document starts from
// the mode's template (or empty), takes merge fields from the field popup, is merged with the sale
// on screen and saved as the sale's file. Split by concern:
//   Editor.cpp             controls, load, layout (resize, AjustarAltura), keys, closing
//   EditorComandos.cpp     the command table (menu bar, "Barra1", "InserirE"), the dispatcher,
//                          the save question, zoom, bars, colours, select-all, hints
//   EditorArquivos.cpp     open, save, save as, save as template, insert file, print, logo, image
//   EditorMesclagem.cpp    the merge command, the field popup and the insertion of a field
// The text engine (pages, files, units, renderer) is sales/reports and sales/ui/VistaPaginas.
#include "core/Extenso.h"
#include "core/VendaMesclagem.h"
#include <QColor>
#include <QDialog>
#include <QRect>
#include <QString>
#include <QTextFormat>
#include <functional>
#include <optional>

class QLabel;
class QMainWindow;
class QTextCursor;
class QTextDocument;

namespace comum {
class BancoDados;
class BarraComandos;
} // namespace comum

namespace vendas {

class BarraFontesEditor;
class ReguaEditor;
class StatusEditor;
class VendForm;
class VistaPaginas;

// What the editor reads of the sales window when it opens.
struct OrigemEditor {
    QRect geometria;             // the sales window's place; empty: the editor's own size
    bool ModoPedido = false;     // orders or quotes: extension, folder and template
    QString NumeroDocumento;     // the number field's text; names the document
    bool TemRegistros = false;   // the sales list holds a record: the merge is offered
    QString CaminhoLogo;         // the company logo picture
    bool EditorEmBranco = false; // an empty document instead of the template
    // The sale on screen as it stands when the merge runs.
    std::function<VendaMesclagem()> venda;
};

// The sales window's state for the editor.
OrigemEditor OrigemDoEditor(VendForm& janela);
// Opens the editor modally over the sales window and returns when it closes.
void MostraEditor(VendForm& janela);

class Editor : public QDialog {
    Q_OBJECT
public:
    Editor(const OrigemEditor& origem, comum::BancoDados& banco, QWidget* parent = nullptr);
    ~Editor() override;

    // The load in its order; false when the window cannot be used (already reported).
    bool Carrega();

    // ---- Document state ----
    QString NomeDocumento;    // without folder and extension; "Sem Nome" while untitled
    QString ArquivoDocumento; // file name with extension, named in the save questions
    bool TextoAlterado = false;
    QString ArquivoModelo;    // the template loaded at start; empty for an empty document
    int ComLogo = 0;          // 1 while the logo is on every page
    comum::NomesMoeda Moedas; // currency words of the company, read at load

    const OrigemEditor& Origem() const { return origem_; }
    // The path the caption carries: "Editor Control - [" + path + "]".
    QString CaminhoDoTitulo() const;
    void DefineCaminho(const QString& caminho);

    // ---- Controls ----
    comum::BarraComandos* Menu() const { return menu_; }
    VistaPaginas* TextoEditor() const { return vista_; } // the text control (Editor.Editor)
    QTextDocument* Documento() const;
    QTextCursor Cursor() const;
    BarraFontesEditor* BarraBotao() const { return barraBotao_; }
    ReguaEditor* Regua() const { return regua_; }
    StatusEditor* Status() const { return status_; }
    QLabel* Aviso() const { return aviso_; }

    // ---- Procedures (Editor.cpp) ----
    void Iniciando();
    void AjustarAltura();
    // The caret at the start of the text and the first page shown from its top edge.
    void MostraInicio();
    // The closing question; true when the window may close.
    bool PodeFechar();

    // ---- Files (EditorArquivos.cpp) ----
    void FileOpenProc(const QString& chave); // "ID_Abrir" or "ID_AbrirModelo"
    bool OpenFile(const QString& caminho);
    // Plain save (kind empty) or save as template ("Modelo"); true when the document was saved.
    bool FileSaveProc(const QString& tipo = {});
    bool FileSaveAsProc();
    QString ObterNomeArquivo(const QString& tipo);
    bool SaveFile(const QString& caminho);
    void InsertTextProc();
    void FilePrint();
    void InserindoImagem();
    // The image dialog on the selected picture (the selection is that one character).
    void FormataImagem();
    void LogoLigado(bool ligado);
    // The folder of a document kind under the data folder: "Dados\Rezove\", "Dados\Orçamentos\",
    // "Dados\Modelos\".
    QString PastaDados(const QString& relativa) const;

    // ---- Commands (EditorComandos.cpp) ----
    void Comando(const QString& id);
    // The save question before a command that replaces the text; false when the command stops
    // (Cancel, or Yes and the save did not happen). comoModelo saves as a template.
    bool PerguntaSalvar(bool comoModelo = false);
    void EscolhendoCor(int tipo);
    void EditSelectAll();
    void Zoom(const QString& texto);

    // ---- Merge (EditorMesclagem.cpp) ----
    void Mesclar();
    // A right button in the text opens the field popup at the pointer, its six boxes empty.
    void MenuInserir(Qt::MouseButton botao, const QPoint& posicaoGlobal);
    void InsereCampo(const QString& idCaixa, const QString& texto);
    // The merge's file name from the typed number: only letters, digits and "-"; others become "_".
    static QString NomeSeguro(const QString& numero);

    // The colour dialog, replaceable by tests; nullopt when cancelled.
    std::function<std::optional<QColor>(const QColor& inicial)> escolheCor;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaComandos();
    void montaCampos();
    void ligaEventos();
    void caixaEscolhida(const QString& id, const QString& texto);
    void ferramentaEntrou(const QString& id);
    void mostraBarra(const QString& id, bool visivel);
    void formataTabela();
    void nomeiaPelaVenda();
    void atualizaStatus();
    void selecionaImagem(const QPointF& pontoVista);
    void atualizaRegua();
    void descarrega();
    QString tituloPrograma() const;
    QString pastaDoModo() const;
    QString extensaoDoModo() const;

    OrigemEditor origem_;
    comum::BancoDados& banco_;
    QMainWindow* interna_ = nullptr;
    QWidget* central_ = nullptr;
    comum::BarraComandos* menu_ = nullptr;
    VistaPaginas* vista_ = nullptr;
    BarraFontesEditor* barraBotao_ = nullptr;
    ReguaEditor* regua_ = nullptr;
    StatusEditor* status_ = nullptr;
    QLabel* aviso_ = nullptr;
    QTextFrameFormat formatoRaiz_; // the root frame as last seen: its changes are the page's, not the text's
    int larguraAviso_ = 0;         // `Aviso`'s width in the bottom row
    bool carregado_ = false;
    bool fechando_ = false;
};

} // namespace vendas
