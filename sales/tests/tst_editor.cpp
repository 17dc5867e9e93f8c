// The document editor as the office meets it: its load for orders, quotes and empty documents,
// the save question and the closing paths, the saves and opens with their dialogs and refusals,
// the merge through the window on a small fixture, the field popup and the field in blue, the
// commands (zoom, bars, colours, select-all, tables), and the values of its four dialogs.
#include "tst_vendform_janela.h"

#include "core/BancoDados.h"
#include "core/Programa.h"
#include "reports/ArquivoDocumento.h"
#include "reports/Mesclagem.h"
#include "reports/PaginasTexto.h"
#include "reports/UnidadesEditor.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include "ui/CampoMascara.h"
#include "ui/DialogosContornoPagina.h"
#include "ui/DialogosImagemTabela.h"
#include "ui/DialogosTexto.h"
#include "ui/Editor.h"
#include "ui/EditorPecas.h"
#include "ui/VistaPaginas.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace vendas;
using comum::vb::Cancel;
using comum::vb::No;
using comum::vb::Yes;

namespace {

// A native file holding the text, as the templates are.
void GravaNativo(const QString& caminho, const QString& texto) {
    // The file is written by the program's own writer, so the editor later reads it by the same
    // route as a document saved in the office.
    QTextDocument doc;
    PreparaDocumento(doc);
    QTextCursor c(&doc);
    c.insertText(texto);
    // Opening a file for writing does not create its folder, so the path is made first.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // QVERIFY returns from this helper alone: a failed write is recorded as a failure, but the
    // calling test goes on.
    QVERIFY(GravandoArquivo(doc, caminho).ok);
}

// A file that does not open gives a marker text and not an empty one, so a comparison fails with a
// readable reason and cannot be mistaken for an empty document.
QString TextoDe(const QString& caminho) {
    QTextDocument doc;
    return AbrindoArquivo(doc, caminho).ok ? doc.toPlainText() : QStringLiteral("<não abriu>");
}

// One editor on a fresh data folder with the fakes answering.
struct Janela {
    // Members are built in this order and destroyed in reverse. The fakes come first, so they are
    // in place while the data folder and the editor are set up and are still there when the editor
    // goes; banco is bound from dados, which therefore has to stand before it.
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    comum::BancoDados& banco;
    std::unique_ptr<Editor> editor;
    VendaMesclagem venda;

    // The defaults give the common case: an order with records in the sales list, numbered
    // PAA-0001, with a template on disk. An empty modelo writes no template, which is how a test
    // reaches the missing-file message.
    explicit Janela(bool pedido = true, bool emBranco = false, bool registros = true,
                    const QString& numero = QStringLiteral("PAA-0001"),
                    const QString& modelo = QStringLiteral("Prezado [Nome Cliente]"))
        : banco(dados.usaNoPrograma()) {
        // abrindo() expects this title on the message about a wrong file type.
        comum::programa().identidade.titulo = QStringLiteral("Rezove");
        if (!modelo.isEmpty()) {
            GravaNativo(dados.pasta() + QStringLiteral("Dados/Modelos/ModeloVenda.txm"), modelo);
            // The quote's template carries a suffix, so loading the template of the wrong mode
            // shows up in the text.
            GravaNativo(dados.pasta() + QStringLiteral("Dados/Modelos/ModeloOrc.txm"),
                        modelo + QStringLiteral(" (orçamento)"));
        }
        // Tests write straight into both document folders, so they are made before the editor
        // loads.
        QDir().mkpath(dados.pasta() + QStringLiteral("Dados/Rezove"));
        QDir().mkpath(dados.pasta() + QStringLiteral("Dados/Orçamentos"));
        OrigemEditor o;
        o.ModoPedido = pedido;
        o.EditorEmBranco = emBranco;
        o.TemRegistros = registros;
        o.NumeroDocumento = numero;
        // The callback copies venda at the moment it is called, so a test may fill in the sale
        // after the editor has loaded. It holds this, so a Janela must stay where it was built.
        o.venda = [this] { return venda; };
        editor = std::make_unique<Editor>(o, banco);
        // Each test receives an editor already loaded but not shown; tests that depend on focus,
        // scrolling or clicks call show() themselves.
        editor->Carrega();
    }
    QString pasta(const char* relativa) const { return dados.pasta() + QString::fromUtf8(relativa); }
    // Runs a command as its menu entry would and returns false when the command is not available,
    // so a test can check both cases. The trigger is synchronous: answers and file choices must be
    // queued before the call.
    bool clica(const char* id) const {
        const QString i = QString::fromUtf8(id);
        if (!editor->Menu()->Disponivel(i)) return false;
        editor->Menu()->Acao(i)->trigger();
        return true;
    }
    QString texto() const { return editor->Documento()->toPlainText(); }
    // Types through real key events at the end of the document. Placing a fresh caret there also
    // drops any selection, so the typed text adds to the document and does not replace a part of
    // it.
    void digita(const QString& t) {
        QTextCursor c = editor->Cursor();
        c.movePosition(QTextCursor::End);
        editor->TextoEditor()->setTextCursor(c);
        QTest::keyClicks(editor->TextoEditor(), t);
    }
    QStringList mensagens() const { return falsos.mensagens.textos(); }
};

// The two templates an installation carries (assets/Dados/Modelos), written from here with
// SUITE_GERA_MODELOS=<folder>: an order confirmation and a quote letter over the merge fields.
void MontaModelo(QTextDocument& doc, bool pedido) {
    // Order and quote share this layout, and pedido picks the wording where they differ. The names
    // in brackets must match the merge's field lists letter for letter; modelosDaInstalacao()
    // checks the installed files for that.
    PreparaDocumento(doc);
    QTextCursor c(&doc);
    QTextCharFormat normal;
    normal.setFontFamilies({QStringLiteral("Tahoma")});
    normal.setFontPointSize(11);
    normal.setForeground(QColor(0, 0, 0));
    // The formats are derived by copying: titulo comes from negrito and is therefore bold at 14
    // points, while pequeno comes from normal and stays regular at 9.
    QTextCharFormat negrito = normal;
    negrito.setFontWeight(QFont::Bold);
    QTextCharFormat titulo = negrito;
    titulo.setFontPointSize(14);
    QTextCharFormat pequeno = normal;
    pequeno.setFontPointSize(9);
    // A new text document already holds one empty paragraph. The first call formats that one and
    // the later calls add their own; without the flag the letter would begin with a blank line.
    bool primeira = true;
    auto linha = [&](const QString& texto, const QTextCharFormat& f, Qt::Alignment a = Qt::AlignLeft) {
        // A fresh block format for each line keeps one line's alignment from passing to the next.
        QTextBlockFormat b;
        b.setAlignment(a);
        if (primeira) {
            c.setBlockFormat(b);
            c.setBlockCharFormat(f);
            primeira = false;
        } else {
            // The character format also goes to the paragraph itself, so a blank line made with an
            // empty text keeps the height of its font.
            c.insertBlock(b, f);
        }
        c.insertText(texto, f);
    };
    const auto u = [](const char* t) { return QString::fromUtf8(t); };
    linha(u("[Razão Social Fabrica]"), titulo, Qt::AlignHCenter);
    linha(u("[Endereço Fabrica] - [Bairro Fabrica] - CEP [CEP Fabrica] - [Cidade/Estado Fabrica]"), pequeno,
          Qt::AlignHCenter);
    linha(u("CNPJ [CNPJ Fabrica] - Inscr. Est. [Inscr.Est.Fabrica] - Fone [Telefone Fabrica] - Fax [Fax Fabrica]"),
          pequeno, Qt::AlignHCenter);
    linha({}, normal);
    linha(pedido ? u("CONFIRMAÇÃO DE PEDIDO Nº [Número]") : u("PROPOSTA COMERCIAL Nº [Número]"), titulo,
          Qt::AlignHCenter);
    linha({}, normal);
    linha(u("[Cidade/Estado Fabrica], [Data Emissão]."), normal, Qt::AlignRight);
    linha({}, normal);
    linha(u("À"), normal);
    linha(u("[Nome Cliente]"), negrito);
    linha(u("[Endereço Cliente] - [Bairro Cliente]"), normal);
    linha(u("CEP [CEP Cliente] - [Cidade/Estado Cliente]"), normal);
    linha(u("[CNP?]: [CNPJ/CNPF Cliente]    I.E./R.G.: [I.E./R.G. Cliente]"), normal);
    linha(u("Fone: [Telefone Cliente]    Fax/Cel: [Fax/Cel Cliente]    e-Mail: [e-Mail Cliente]"), normal);
    linha(u("A/C: [Contato do Cliente]"), normal);
    linha({}, normal);
    linha(u("Prezados Senhores,"), normal);
    linha({}, normal);
    linha(pedido ? u("Confirmamos o recebimento do seu pedido, que será atendido nas condições abaixo, para a obra:")
                 : u("Atendendo à sua solicitação, temos o prazer de apresentar nossa proposta de fornecimento para "
                     "a obra:"),
          normal, Qt::AlignJustify);
    linha(u("[Descrição Obra]"), negrito);
    linha(u("Endereço: [Endereço Obra] - [Bairro Obra] - [Cidade/Estado Obra]"), normal);
    linha(u("Telefone: [Telefone Obra]    Encarregado: [Encarregado do Cliente]"), normal);
    linha({}, normal);
    linha(u("PRODUTOS / SERVIÇOS"), negrito);
    linha(u("[Relação Qde/Preço]"), normal); // alone in its paragraph: the table is merged here
    linha({}, normal);
    linha(u("Frete: [Valor do Frete]    Desconto: [Valor do Desconto]"), normal);
    linha(pedido ? u("Total do pedido: [Total da Venda]") : u("Total da proposta: [Total da Venda]"), negrito);
    linha({}, normal);
    linha(u("CONDIÇÕES DE PAGAMENTO"), negrito);
    // The order lists its instalments by value and the quote by percentage, through two different
    // merge fields.
    linha(pedido ? u("[Forma Pagto - Vencto e Valor]") : u("[Forma Pagto - Vencto e Porcentagem]"), normal);
    linha({}, normal);
    linha(u("ENTREGA"), negrito);
    linha(u("[Local Entrega]"), normal);
    linha(pedido ? u("Prazo de entrega: [Prazo de Entrega], a contar desta confirmação.")
                 : u("Prazo de entrega: [Prazo de Entrega], a contar da confirmação do pedido."),
          normal);
    // Only the quote carries a date until which it is valid.
    if (!pedido) {
        linha({}, normal);
        linha(u("Esta proposta é válida até [Validade Proposta]."), normal);
    }
    linha({}, normal);
    linha(pedido ? u("Agradecemos a preferência e permanecemos à sua disposição para qualquer esclarecimento.")
                 : u("Certos de estarmos atendendo às suas necessidades, aguardamos o seu pronunciamento e "
                     "permanecemos à disposição."),
          normal, Qt::AlignJustify);
    linha({}, normal);
    linha(u("Atenciosamente,"), normal);
    linha({}, normal);
    linha({}, normal);
    linha(u("[Nome Vendedor]"), negrito);
    linha(u("[Resp.Depto.Rezove]"), normal);
    linha(u("[Nome Fantasia Fabrica] - [e-Mail Fabrica]"), pequeno);
    // Only the order ends with a line for the customer's signature.
    if (pedido) {
        linha({}, normal);
        linha({}, normal);
        linha(u("De acordo: ______________________________________"), normal);
        linha(u("[Nome Cliente]"), normal);
    }
}

// The object names the focus reaches from primeiro on, Tab after Tab, in a shown dialog.
QStringList OrdemTab(QDialog& d, QWidget* primeiro, int passos) {
    // Tab moves the focus only in an active window. If the window never becomes active, the marker
    // comes back as the whole list and the caller's comparison shows why it failed.
    d.show();
    if (!QTest::qWaitForWindowActive(&d)) return {QStringLiteral("<janela inativa>")};
    primeiro->setFocus();
    // The starting widget counts as the first name, so passos presses give passos + 1 names: 8
    // presses walk the nine widgets of the page dialog.
    QStringList ordem{primeiro->objectName()};
    for (int i = 0; i < passos; ++i) {
        // The key goes to whichever widget has the focus at that moment, asked again on every
        // round, so the walk follows the dialog's own tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordem << QApplication::focusWidget()->objectName();
    }
    d.hide();
    return ordem;
}

// The window title expected for a document: its full path, not just the file name, in square
// brackets.
QString Titulo(const QString& caminho) {
    return QStringLiteral("Editor Control - [") + caminho + QLatin1Char(']');
}

} // namespace

// Qt runs the slots in the order they are declared, and a slot ending in _data fills the table
// from which its partner runs once for each row. The tests build their own windows, folders and
// fakes, so they can run alone; what outlives a test is the default locale and the dialogs' unit.
class TstEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. The dialogs are checked with the decimal comma, as in
    // "21,00", so the result must not hang on the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void carga_data();
    void carga();
    void cargaNumeroEstranhoEModeloAusente();
    void perguntaSalvar_data();
    void perguntaSalvar();
    void fechando_data();
    void fechando();
    void salvando();
    void abrindo();
    void mesclando();
    void mesclarComAlteracoes();
    void inicioDaPagina();
    void menus_data();
    void menus();
    void campos();
    void comandos();
    void barraDeFontes();
    void fonteDoDocumento_data();
    void fonteDoDocumento();
    void cores();
    void dialogosPelaJanela();
    void cliqueNaImagem();
    void imprimindo();
    void dialogosDeTexto();
    void atalhosDosRotulos();
    void dialogoContorno_data();
    void dialogoContorno();
    void dialogoPagina();
    void dialogosImagemTabela();
    void modelosDaInstalacao();
    void abertoPelaJanelaDeVendas();
};

// caminho is relative to the data folder. An empty chave marks the rows that use no template, for
// which no setting may be written.
void TstEditor::carga_data() {
    QTest::addColumn<bool>("pedido");
    QTest::addColumn<bool>("emBranco");
    QTest::addColumn<bool>("registros");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("chave");
    QTest::newRow("pedido com modelo") << true << false << true << "Dados/Rezove/PAA-0001.ped"
                                       << "PAA-0001.ped"
                                       << "Prezado [Nome Cliente]"
                                       << "ModeloVenda";
    QTest::newRow("orçamento com modelo") << false << false << true << "Dados/Orçamentos/PAA-0001.orc"
                                          << "PAA-0001.orc"
                                          << "Prezado [Nome Cliente] (orçamento)"
                                          << "ModeloOrcamento";
    // An empty document is untitled in the Rezove folder in both modes.
    QTest::newRow("orçamento em branco") << false << true << false << "Dados/Rezove/Sem Nome.orc"
                                         << "Sem Nome.orc"
                                         << ""
                                         << "";
    // Here the sales list has records although the document is empty, which shows that the merge
    // command follows registros and not emBranco.
    QTest::newRow("pedido em branco") << true << true << true << "Dados/Rezove/Sem Nome.ped"
                                      << "Sem Nome.ped"
                                      << ""
                                      << "";
}

void TstEditor::carga() {
    QFETCH(bool, pedido);
    QFETCH(bool, emBranco);
    QFETCH(bool, registros);
    QFETCH(QString, caminho);
    QFETCH(QString, arquivo);
    QFETCH(QString, texto);
    QFETCH(QString, chave);
    // The templates are on disk for the empty documents too, so the empty text expected in those
    // rows proves that the template was left alone.
    Janela j(pedido, emBranco, registros);
    QCOMPARE(j.editor->windowTitle(), Titulo(j.pasta(caminho.toUtf8().constData())));
    QCOMPARE(j.editor->ArquivoDocumento, arquivo);
    QCOMPARE(j.editor->NomeDocumento, QFileInfo(arquivo).completeBaseName());
    QCOMPARE(j.texto().trimmed(), texto);
    QVERIFY(!j.editor->TextoAlterado);
    // Showing the pages and changing the zoom change no text: closing then asks nothing. The
    // window opens on the first page's top edge, sized over the sales window while hidden.
    j.editor->resize(900, 640);
    j.editor->show();
    // The short wait lets pending layout and paint events run, so a change of text caused by them
    // would be seen by the check after the zoom.
    QTest::qWait(20);
    QCOMPARE(j.editor->TextoEditor()->verticalScrollBar()->value(), 0);
    j.editor->Zoom(QStringLiteral("50 %"));
    QVERIFY(!j.editor->TextoAlterado);
    j.editor->hide();
    QCOMPARE(j.editor->Menu()->Habilitada(QStringLiteral("ID_Mesclar")), registros);
    QCOMPARE(UnidadeDialogo(), short(2));
    // The template's path is written, the other mode's is not.
    const auto& valores = j.falsos.configuracoes.valores;
    if (chave.isEmpty()) {
        QVERIFY(j.editor->ArquivoModelo.isEmpty());
        QVERIFY(!valores.contains(QStringLiteral("Lumetra/Editor/ModeloVenda")));
    } else {
        QCOMPARE(valores.value(QStringLiteral("Lumetra/Editor/") + chave).toString(), j.editor->ArquivoModelo);
        // The file name has to belong to the mode, which catches a key stored with the other
        // mode's template.
        QVERIFY(j.editor->ArquivoModelo.endsWith(pedido ? "Modelos/ModeloVenda.txm" : "Modelos/ModeloOrc.txm"));
        QCOMPARE(valores.size(), 1);
    }
    // A4 with the 3 cm left margin, and the standard paragraph's nine tab stops.
    const RegistroPagina p = j.editor->TextoEditor()->pagina();
    // 11906 twips are 21,0 cm and 16837 are 29,7 cm, at 1440 twips to the inch.
    QCOMPARE(p.PageWidth, 11906);
    QCOMPARE(p.PageHeight, 16837);
    // The margin and the tab stops are checked where no template was read, so they are the
    // editor's own defaults.
    if (emBranco) {
        QCOMPARE(p.PageMarginL, 1700);
        QCOMPARE(j.editor->Cursor().blockFormat().tabPositions().size(), 9);
    }
    QVERIFY(j.mensagens().isEmpty());
}

void TstEditor::cargaNumeroEstranhoEModeloAusente() {
    // A number with a separator and blanks names a file inside the folder; a missing template is
    // told and the window still opens on an empty page named after the sale.
    Janela j(true, false, true, QStringLiteral("../A 1"), QString());
    // Both dots, the slash and the blank each become an underscore: "../A 1" gives "___A_1". Left
    // as typed, the name would climb out of the Rezove folder.
    QCOMPARE(j.editor->ArquivoDocumento, QStringLiteral("___A_1.ped"));
    QCOMPARE(j.editor->windowTitle(), Titulo(j.pasta("Dados/Rezove/___A_1.ped")));
    // One message and no more: the load goes on after the missing template without asking anything
    // else.
    QCOMPARE(j.mensagens().size(), 1);
    QVERIFY(j.mensagens().first().startsWith(QStringLiteral("Não consegue se abrir arquivo: ")));
    QVERIFY(j.mensagens().first().endsWith(QStringLiteral("ModeloVenda.txm")));
    // The logo tool starts from its setting.
    comum::teste::InstalaFalsos outros;
    // The setting has to be stored before Carrega(), which turns the logo on from it.
    outros.configuracoes.valores.insert(QStringLiteral("Lumetra/Editor/Logomarca"), 1);
    OrigemEditor o;
    o.EditorEmBranco = true;
    o.CaminhoLogo = j.pasta("Imagens/logo.png");
    QImage figura(60, 40, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    // The picture has to exist before the load as well: comandos() shows that the tool stays off
    // when there is none.
    QVERIFY(figura.save(o.CaminhoLogo));
    Editor comLogo(o, j.banco);
    comLogo.Carrega();
    QVERIFY(comLogo.Menu()->Estado(QStringLiteral("ID_Logomarca")));
    QVERIFY(ComLogo(*comLogo.Documento()));
    QCOMPARE(CaminhoLogoDe(*comLogo.Documento()), o.CaminhoLogo);
    // The logo on every page is saved with the document; switching it off counts as a change.
    QVERIFY(comLogo.Menu()->Disponivel(QStringLiteral("ID_Logomarca")));
    // The tool was on after the load, so this single trigger switches it off.
    comLogo.Menu()->Acao(QStringLiteral("ID_Logomarca"))->trigger();
    QVERIFY(!ComLogo(*comLogo.Documento()));
    QVERIFY(comLogo.TextoAlterado);
}

// resposta is the button pressed in the save question, escolheArquivo tells whether the Save-As
// dialog returns a name, and continua whether the command itself is then carried out.
void TstEditor::perguntaSalvar_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("escolheArquivo");
    QTest::addColumn<bool>("continua");
    QTest::newRow("novo, não") << "ID_Novo" << int(No) << false << true;
    QTest::newRow("novo, cancelar") << "ID_Novo" << int(Cancel) << false << false;
    QTest::newRow("novo, sim e salvar") << "ID_Novo" << int(Yes) << true << true;
    // Yes then a cancelled Save-As stops the command: the text is not lost unsaved.
    QTest::newRow("novo, sim e cancelar o diálogo") << "ID_Novo" << int(Yes) << false << false;
    QTest::newRow("abrir, sim e cancelar o diálogo") << "ID_Abrir" << int(Yes) << false << false;
    QTest::newRow("abrir modelo, cancelar") << "ID_AbrirModelo" << int(Cancel) << false << false;
}

// Each row changes the text, starts a command that would discard it, and checks the question, the
// saved file and the text left in the window.
void TstEditor::perguntaSalvar() {
    QFETCH(QString, comando);
    QFETCH(int, resposta);
    QFETCH(bool, escolheArquivo);
    QFETCH(bool, continua);
    Janela j;
    j.digita(QStringLiteral(" alterado"));
    QVERIFY(j.editor->TextoAlterado);
    const QString salvo = j.pasta("Dados/Rezove/Outro.ped");
    // The answer is queued before the command, because the question comes up inside the trigger.
    j.falsos.mensagens.respostas << resposta;
    // With nothing queued, the fake file dialog behaves as cancelled.
    if (escolheArquivo) j.falsos.arquivos.escolhas << salvo;
    j.clica(comando.toUtf8().constData());
    // The whole list is compared, so the question has to come exactly once, also when the answer
    // is yes.
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Deseja salvar as alterações em PAA-0001.ped?")});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Texto não gravado"));
    QCOMPARE(j.falsos.mensagens.ultima().estilo, comum::vb::YesNoCancel | comum::vb::Exclamation);
    if (resposta == Yes) {
        // Yes goes through Save-As, although a plain save of this document would write
        // PAA-0001.ped without asking, as salvando() shows.
        QCOMPARE(j.falsos.arquivos.pedidos.value(0), QStringLiteral("Salvar como ..."));
        // The dialog proposes the document's name without its extension.
        QCOMPARE(j.falsos.arquivos.pastas.value(0), j.pasta("Dados/Rezove/PAA-0001"));
    }
    QCOMPARE(QFile::exists(salvo), escolheArquivo);
    if (escolheArquivo) QVERIFY(TextoDe(salvo).contains(QStringLiteral("alterado")));
    // The typed word tells whether the old text is still in the window: for a new document it must
    // be gone exactly when the command went on.
    const bool textoFicou = j.texto().contains(QStringLiteral("alterado"));
    if (comando == QLatin1String("ID_Novo")) {
        QCOMPARE(textoFicou, !continua);
        if (continua) {
            QCOMPARE(j.editor->windowTitle(), Titulo(j.pasta("Dados/Rezove/Sem Nome.ped")));
            QCOMPARE(j.editor->ArquivoDocumento, QStringLiteral("Sem Nome.ped"));
            QVERIFY(!j.editor->TextoAlterado);
        }
    } else {
        QVERIFY(textoFicou); // the open dialog is cancelled by the fakes either way
        // The open dialog only comes up when the command goes on.
        QCOMPARE(j.falsos.arquivos.pedidos.contains(comando == QLatin1String("ID_Abrir") ? "Abrir Arquivo"
                                                                                         : "Abrir Arquivo Modelo"),
                 continua);
    }
}

// A resposta of 0 stands for no question at all, and the test then queues no answer.
void TstEditor::fechando_data() {
    QTest::addColumn<bool>("alterado");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("escolheArquivo");
    QTest::addColumn<bool>("fecha");
    QTest::newRow("sem alterações") << false << 0 << false << true;
    QTest::newRow("não") << true << int(No) << false << true;
    QTest::newRow("cancelar") << true << int(Cancel) << false << false;
    QTest::newRow("sim e salvar") << true << int(Yes) << true << true;
    QTest::newRow("sim e cancelar o diálogo") << true << int(Yes) << false << false;
}

// Closes a quote with and without unsaved text and checks that the window goes only when the text
// was saved or given up.
void TstEditor::fechando() {
    QFETCH(bool, alterado);
    QFETCH(int, resposta);
    QFETCH(bool, escolheArquivo);
    QFETCH(bool, fecha);
    Janela j(false); // a quote
    // The window has to be shown, since its visibility is what tells whether it closed.
    j.editor->show();
    if (alterado) j.digita(QStringLiteral("x"));
    if (resposta) j.falsos.mensagens.respostas << resposta;
    const QString salvo = j.pasta("Dados/Orçamentos/Fim.orc");
    if (escolheArquivo) j.falsos.arquivos.escolhas << salvo;
    // Esc closes through the same question.
    QTest::keyClick(j.editor.get(), Qt::Key_Escape);
    QCOMPARE(j.editor->isVisible(), !fecha);
    if (alterado) {
        QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Deseja salvar as alterações em PAA-0001.orc?")});
        // The question on closing has its own title, different from the one asked by the commands
        // in perguntaSalvar().
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Salvar Documento"));
    } else {
        QVERIFY(j.mensagens().isEmpty());
    }
    QCOMPARE(QFile::exists(salvo), escolheArquivo);
    // The unload writes the template's path again.
    if (fecha)
        QCOMPARE(j.falsos.configuracoes.valores.value("Lumetra/Editor/ModeloOrcamento").toString(),
                 j.editor->ArquivoModelo);
    // In the rows where the window stayed open, the unsaved text raises the question again; No
    // lets it close at the end of the test.
    j.falsos.mensagens.respostas << No;
    j.editor->close();
}

// Follows one document through its names: PAA-0001.ped, untitled, Carta.ped and Meu.txm. Each step
// starts from the state left by the one before, so their order matters.
void TstEditor::salvando() {
    Janela j;
    // After the template a plain save writes the sale's file without asking.
    j.digita(QStringLiteral(" e mais"));
    QVERIFY(j.clica("ID_Salvar"));
    // An empty list of requests shows that no file dialog came up.
    QVERIFY(j.falsos.arquivos.pedidos.isEmpty());
    QVERIFY(TextoDe(j.pasta("Dados/Rezove/PAA-0001.ped")).endsWith(QStringLiteral("e mais")));
    QVERIFY(!j.editor->TextoAlterado);

    // Untitled: the Save-As dialog in the mode's folder proposes "Sem Nome"; the extension is added.
    j.clica("ID_Novo");
    // Starting the new document raised no question because the save had just cleared the unsaved
    // flag.
    j.digita(QStringLiteral("novo"));
    j.falsos.arquivos.escolhas << j.pasta("Dados/Rezove/Carta");
    QVERIFY(j.clica("ID_Salvar"));
    QCOMPARE(j.falsos.arquivos.pastas.last(), j.pasta("Dados/Rezove/Sem Nome"));
    // The order's own file type comes first in the filter list; abrindo() finds the two reversed
    // for a quote.
    QVERIFY(j.falsos.arquivos.filtros.last().startsWith(QStringLiteral("Pedidos (*.ped);;Orçamentos (*.orc)")));
    QCOMPARE(j.editor->windowTitle(), Titulo(j.pasta("Dados/Rezove/Carta.ped")));
    QCOMPARE(j.editor->ArquivoDocumento, QStringLiteral("Carta.ped"));
    QCOMPARE(TextoDe(j.pasta("Dados/Rezove/Carta.ped")).trimmed(), QStringLiteral("novo"));
    // The same name typed again: the file under its extension is not replaced unasked.
    j.digita(QStringLiteral(" outro"));
    j.falsos.arquivos.escolhas << j.pasta("Dados/Rezove/Carta");
    j.falsos.mensagens.respostas << No;
    QVERIFY(j.clica("ID_Salvarcomo"));
    // The dialog returned "Carta", a name without a file, so the question can only come from the
    // editor once it has added the extension.
    QCOMPARE(j.mensagens().value(0), QStringLiteral("O arquivo ") + j.pasta("Dados/Rezove/Carta.ped") +
                                         QStringLiteral(" já existe.\nDeseja substituí-lo?"));
    QCOMPARE(TextoDe(j.pasta("Dados/Rezove/Carta.ped")).trimmed(), QStringLiteral("novo"));
    QVERIFY(j.editor->TextoAlterado);
    // The list of messages is emptied so that the count further down starts from here.
    j.falsos.mensagens.mostradas.clear();

    // Save as template: the templates folder, "Modelos (*.txm)" first, ".txm" added.
    j.falsos.arquivos.escolhas << j.pasta("Dados/Modelos/Meu");
    QVERIFY(j.clica("ID_SalvarModelocomo"));
    // The proposed name is that of the current document, Carta, now in the templates folder.
    QCOMPARE(j.falsos.arquivos.pastas.last(), j.pasta("Dados/Modelos/Carta"));
    QVERIFY(j.falsos.arquivos.filtros.last().startsWith(QStringLiteral("Modelos (*.txm);;Pedidos (*.ped)")));
    QVERIFY(QFile::exists(j.pasta("Dados/Modelos/Meu.txm")));

    // A file that cannot be written: the message, the text still counted as unsaved.
    j.digita(QStringLiteral("!"));
    // The name already ends in .ped, so nothing is added to it and the write really meets the
    // folder.
    const QString bloqueada = j.pasta("Dados/Rezove/pasta.ped");
    QDir().mkpath(bloqueada); // a folder in the file's place
    j.falsos.arquivos.escolhas << bloqueada;
    QVERIFY(j.clica("ID_Salvarcomo"));
    // The refusal is the one message since the list was cleared; saving the template before it
    // said nothing.
    QCOMPARE(j.mensagens().size(), 1);
    QVERIFY(j.mensagens().first().endsWith(bloqueada));
    QVERIFY(j.mensagens().first().startsWith(QStringLiteral("Não se consegue")));
    QVERIFY(j.editor->TextoAlterado);
    // The earlier save as template made Meu.txm the current document, and the failed save leaves
    // that name in place.
    QCOMPARE(j.editor->windowTitle(), Titulo(j.pasta("Dados/Modelos/Meu.txm")));

    // Cancelling the dialog changes nothing.
    QVERIFY(j.clica("ID_Salvarcomo"));
    // The text is still unsaved from the failed attempt before it, and a cancelled dialog must not
    // clear that.
    QVERIFY(j.editor->TextoAlterado);
}

// Works on one quote window from start to end; after each refusal the text and the title are
// compared with those of the last document that opened well.
void TstEditor::abrindo() {
    Janela j(false);
    const QString outro = j.pasta("Dados/Orçamentos/0002.orc");
    GravaNativo(outro, QStringLiteral("Orçamento antigo"));
    const QString errado = j.pasta("Dados/Orçamentos/errado.orc");
    {
        QFile f(errado);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The length is given because the data holds zero bytes, at which a plain C string would
        // end: 4 bytes and the 5 letters of "corpo" make 9.
        f.write(QByteArray("\x15\0\0\0corpo", 9));
    }
    // The quote's folder with "Orçamentos (*.orc)" chosen.
    j.falsos.arquivos.escolhas << outro;
    QVERIFY(j.clica("ID_Abrir"));
    // Opening starts in the folder itself, with no file name proposed, unlike saving.
    QCOMPARE(j.falsos.arquivos.pastas.last(), j.pasta("Dados/Orçamentos/"));
    QVERIFY(j.falsos.arquivos.filtros.last().startsWith(QStringLiteral("Orçamentos (*.orc);;Pedidos (*.ped)")));
    // The comparison is exact, so nothing of the template may remain around the opened text.
    QCOMPARE(j.texto(), QStringLiteral("Orçamento antigo"));
    QCOMPARE(j.editor->windowTitle(), Titulo(outro));
    QCOMPARE(j.editor->ArquivoDocumento, QStringLiteral("0002.orc"));
    QCOMPARE(j.editor->NomeDocumento, QStringLiteral("0002"));
    QVERIFY(!j.editor->TextoAlterado);
    // Undo does not take the text back into the template.
    QVERIFY(j.clica("ID_Desfazer"));
    QCOMPARE(j.texto(), QStringLiteral("Orçamento antigo"));

    // A native file of another layout: told, and the text stays.
    j.falsos.arquivos.escolhas << errado;
    // The template command goes through the same reader and the same refusal, but starts in the
    // templates folder.
    QVERIFY(j.clica("ID_AbrirModelo"));
    QCOMPARE(j.falsos.arquivos.pastas.last(), j.pasta("Dados/Modelos/"));
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Tipo de Arquivo Errado: ") + errado});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Rezove"));
    QCOMPARE(j.texto(), QStringLiteral("Orçamento antigo"));
    // The title too keeps the last document that opened, not the file that was refused.
    QCOMPARE(j.editor->windowTitle(), Titulo(outro));

    // Word files are refused both ways with the reason; the text stays and stays unsaved.
    const QString word = j.pasta("Dados/Orçamentos/carta.doc");
    {
        QFile f(word);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xD0\xCF\x11\xE0");
    }
    j.falsos.arquivos.escolhas << word;
    QVERIFY(j.clica("ID_Abrir"));
    QCOMPARE(j.mensagens().last(), QStringLiteral("Não consegue se abrir arquivo: ") + word +
                                       QStringLiteral("\nO formato Word (.doc) não é suportado."));
    QCOMPARE(j.texto(), QStringLiteral("Orçamento antigo"));
    j.digita(QStringLiteral("!"));
    // The extension is in capitals, so the refusal must not depend on the case of the letters.
    j.falsos.arquivos.escolhas << j.pasta("Dados/Orçamentos/nova.DOC");
    QVERIFY(j.clica("ID_Salvarcomo"));
    QVERIFY(j.mensagens().last().startsWith(QStringLiteral("Não se consegue salvar o arquivo: ")));
    // The refusal comes before anything is written, so no empty file stays behind.
    QVERIFY(!QFile::exists(j.pasta("Dados/Orçamentos/nova.DOC")));
    QVERIFY(j.editor->TextoAlterado);
    QCOMPARE(j.editor->ArquivoDocumento, QStringLiteral("0002.orc")); // named in the next save question
    // Takes back the "!" so that the comparisons below can expect the text exactly as it was
    // opened.
    QVERIFY(j.clica("ID_Desfazer"));
    j.editor->TextoAlterado = false;

    // Insert a text file at the caret; a missing one is refused.
    const QString txt = j.pasta("Dados/nota.txt");
    {
        QFile f(txt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Nota: entregar cedo");
    }
    // The caret goes to the end so that the inserted file follows the text directly, as the
    // comparison expects.
    QTextCursor c = j.editor->Cursor();
    c.movePosition(QTextCursor::End);
    j.editor->TextoEditor()->setTextCursor(c);
    // Two names are queued and used in this order: the first click finds the existing file, the
    // second the missing one.
    j.falsos.arquivos.escolhas << txt << j.pasta("Dados/nada.txt");
    QVERIFY(j.clica("ID_Ins_Arquivo"));
    QCOMPARE(j.texto(), QStringLiteral("Orçamento antigoNota: entregar cedo"));
    QCOMPARE(j.falsos.arquivos.pedidos.last(), QStringLiteral("Insert Text"));
    QVERIFY(j.clica("ID_Ins_Arquivo"));
    QVERIFY(j.mensagens().last().startsWith(QStringLiteral("Não se consegue inserir o arquivo: ")));
    QCOMPARE(j.texto(), QStringLiteral("Orçamento antigoNota: entregar cedo"));

    // A picture that cannot be read: "Cannot Insert image: ..."; a cancel says nothing.
    const int antes = j.mensagens().size();
    // No name is queued, so the picture dialog counts as cancelled.
    QVERIFY(j.clica("ID_Imagem"));
    QCOMPARE(j.mensagens().size(), antes);
    // A text file is chosen as the picture, so reading it as an image has to fail.
    j.falsos.arquivos.escolhas << txt;
    QVERIFY(j.clica("ID_Imagem"));
    QVERIFY(
        j.mensagens().last().startsWith(QStringLiteral("Cannot Insert image: ") + txt + QStringLiteral(". Error ")));
    QCOMPARE(j.falsos.arquivos.pedidos.last(), QStringLiteral("Inserir Imagem"));
    // A picture goes in at the caret at its own size; one wider than the writing width is brought
    // down to it, its proportions kept.
    const double util = TwipsParaUnidades(11906 - 1700 - 1440);
    // The writing width is 11906 - 1700 - 1440 = 8766 twips. The 96 x 48 picture fits and keeps
    // its size; the 3000 x 1000 one is reduced to that width and a third of it in height.
    struct Figura {
        int largura, altura;
        double esperadaL, esperadaA;
    };
    for (const Figura& fig : {Figura{96, 48, 96, 48}, Figura{3000, 1000, util, util / 3}}) {
        QImage imagem(fig.largura, fig.altura, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        // The resolution is written into the picture so that its size in the document does not
        // depend on the default of the machine.
        imagem.setDotsPerMeterX(3780); // 96 dpi
        imagem.setDotsPerMeterY(3780);
        const QString png = j.pasta("Imagens/figura.png");
        QDir().mkpath(QFileInfo(png).absolutePath());
        QVERIFY(imagem.save(png));
        j.falsos.arquivos.escolhas << png;
        // The caret's place is noted before the insertion, because the picture will stand there as
        // one character.
        const int posicao = j.editor->Cursor().position();
        QVERIFY(j.clica("ID_Imagem"));
        QTextCursor leitor(j.editor->Documento());
        // A text cursor reports the format of the character before it, so the picture at posicao
        // is read from posicao + 1.
        leitor.setPosition(posicao + 1);
        QVERIFY(leitor.charFormat().isImageFormat());
        const QTextImageFormat f = leitor.charFormat().toImageFormat();
        QVERIFY2(std::abs(f.width() - fig.esperadaL) < 1 && std::abs(f.height() - fig.esperadaA) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(f.width()).arg(f.height())));
    }
}

// The customer's name comes from the database through its code, the district from the sale itself;
// a bracketed name that is no field has to survive the merge.
void TstEditor::mesclando() {
    Janela j(true, false, true, QStringLiteral("PAA-0007"),
             QStringLiteral("Prezado [Nome Cliente], obra em [Bairro Obra] [Campo Livre]"));
    // The customer has to be in the table before the merge looks up code 7.
    j.banco.executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (7, 0, 'Construtora Alfa')");
    j.venda.CodigoCliente = 7;
    j.venda.ModoPedido = true;
    j.venda.Bairro = QStringLiteral("Centro");
    j.venda.NumeroDocumento = QStringLiteral("PAA-0007");
    // The caret is put at the end on purpose, so that finding it at 0 after the merge shows that
    // the merge moved it.
    QTextCursor fim = j.editor->Cursor();
    fim.movePosition(QTextCursor::End);
    j.editor->TextoEditor()->setTextCursor(fim);
    QVERIFY(j.clica("ID_Mesclar"));
    QCOMPARE(j.texto().trimmed(), QStringLiteral("Prezado Construtora Alfa, obra em Centro [Campo Livre]"));
    QCOMPARE(j.editor->windowTitle(), Titulo(j.pasta("Dados/Rezove/PAA-0007.ped")));
    QCOMPARE(j.editor->Cursor().position(), 0);
    QVERIFY(j.mensagens().isEmpty());
    // The merge is one step back.
    QVERIFY(j.clica("ID_Desfazer"));
    // One undo brings the placeholder back, so the replacements of all the fields count as one
    // step.
    QVERIFY(j.texto().contains(QStringLiteral("[Nome Cliente]")));

    // With an empty sales list the merge cannot be reached.
    Janela vazia(true, true, false);
    // clica() returns false because the command is disabled when the window was opened without
    // records.
    QVERIFY(!vazia.clica("ID_Mesclar"));
}

// Merging replaces the placeholders, so a changed text is first offered as a template and not as a
// document. The steps run in the order cancelled dialog, saved template, missing customer.
void TstEditor::mesclarComAlteracoes() {
    Janela j;
    j.banco.executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (3, 0, 'Bruno')");
    j.venda.CodigoCliente = 3;
    // One typed character is enough to mark the text as unsaved and bring up the question.
    j.digita(QStringLiteral("!"));
    // Yes offers to keep the text as a template; a cancelled dialog stops the merge.
    j.falsos.mensagens.respostas << Yes;
    // Yes is answered but no file name is queued, so the Save-As dialog that follows is cancelled.
    QVERIFY(j.clica("ID_Mesclar"));
    QCOMPARE(j.falsos.arquivos.pastas.value(0), j.pasta("Dados/Modelos/PAA-0001"));
    QVERIFY(j.falsos.arquivos.filtros.value(0).startsWith(QStringLiteral("Modelos (*.txm)")));
    QVERIFY(j.texto().contains(QStringLiteral("[Nome Cliente]")));
    // Yes with a name saves the template, then merges.
    j.falsos.mensagens.respostas << Yes;
    j.falsos.arquivos.escolhas << j.pasta("Dados/Modelos/Novo");
    QVERIFY(j.clica("ID_Mesclar"));
    // The saved file still has the placeholder beside the typed "!", which shows that the template
    // was written before the merge changed the text.
    QVERIFY(TextoDe(j.pasta("Dados/Modelos/Novo.txm")).contains(QStringLiteral("[Nome Cliente]!")));
    QCOMPARE(j.texto().trimmed(), QStringLiteral("Prezado Bruno!"));
    // The window is named after the sale again and not after the template just saved, so the next
    // plain save cannot overwrite the template.
    QCOMPARE(j.editor->windowTitle(), Titulo(j.pasta("Dados/Rezove/PAA-0001.ped")));
    // A customer gone meanwhile: told, and the placeholders stay.
    Janela sem;
    // This window has a data folder of its own, into which no customer was inserted, so code 99
    // finds nothing.
    sem.venda.CodigoCliente = 99;
    QVERIFY(sem.clica("ID_Mesclar"));
    QCOMPARE(sem.mensagens(), QStringList{QStringLiteral("Cliente não encontrado!")});
    QVERIFY(sem.texto().contains(QStringLiteral("[Nome Cliente]")));
}

void TstEditor::inicioDaPagina() {
    // The window opens, merges, starts a new document and opens a file showing the first page from
    // its top edge, the caret at the start; the caret was placed before the window had its size.
    QStringList linhas;
    // The 120 lines fill more than one page, so there is a range to scroll; without it the checks
    // for 0 would pass whatever the editor did. Each line has a field, so the merge touches the
    // whole text.
    for (int i = 0; i < 120; ++i)
        linhas << QStringLiteral("Linha %1 de [Nome Cliente]").arg(i);
    Janela j(true, false, true, QStringLiteral("PAA-0001"), linhas.join(QLatin1Char('\n')));
    j.editor->resize(900, 640); // sized again while hidden, as over the sales window
    j.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.editor.get()));
    QScrollBar* barra = j.editor->TextoEditor()->verticalScrollBar();
    // Makes sure that the text is long enough for the later positions to mean something.
    QVERIFY(barra->maximum() > 1000);
    QCOMPARE(barra->value(), 0);
    // The ruler's zero stands over the caret at the start of a line, the left margin.
    const auto reguaNoCursor = [&] {
        // Both positions are brought into the editor window's coordinates before they are
        // compared, since the text area and the ruler are separate widgets. A difference of up to
        // 3 pixels is accepted.
        VistaPaginas* vista = j.editor->TextoEditor();
        const int cursor = vista->viewport()->mapTo(j.editor.get(), vista->retanguloCursor().topLeft()).x();
        const int regua = j.editor->Regua()->mapTo(j.editor.get(), QPoint(j.editor->Regua()->Inicio(), 0)).x();
        return std::abs(cursor - regua) <= 3;
    };
    QVERIFY(reguaNoCursor());
    j.editor->Zoom(QStringLiteral("50 %"));
    QVERIFY(reguaNoCursor());
    j.editor->Zoom(QStringLiteral("100 %"));
    // Scrolls away from the top before each command, so that a scroll position of 0 afterwards is
    // the command's work. Its QVERIFY leaves only the lambda, but the failure is still recorded.
    const auto noFim = [&] {
        QTextCursor fim = j.editor->Cursor();
        fim.movePosition(QTextCursor::End);
        j.editor->TextoEditor()->setTextCursor(fim);
        QVERIFY(barra->value() > 1000);
    };
    noFim();
    QVERIFY(j.clica("ID_Mesclar"));
    QCOMPARE(j.editor->Cursor().position(), 0);
    QCOMPARE(barra->value(), 0);
    QVERIFY(reguaNoCursor());
    // Saving here does two things: it writes the file that is opened next, and it clears the
    // unsaved flag, so that opening raises no question.
    QVERIFY(j.editor->FileSaveProc());
    noFim();
    j.falsos.arquivos.escolhas << j.pasta("Dados/Rezove/PAA-0001.ped");
    QVERIFY(j.clica("ID_Abrir"));
    QCOMPARE(j.editor->Cursor().position(), 0);
    QCOMPARE(barra->value(), 0);
    noFim();
    // Moving the caret does not change the text, so the new document starts without a question
    // that nobody here would answer.
    QVERIFY(j.clica("ID_Novo"));
    QCOMPARE(barra->value(), 0);
    QVERIFY(reguaNoCursor());
}

// Captions are compared with their "&" marks, so a moved access key fails the test as well as a
// changed word or order.
void TstEditor::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entradas"); // captions, "-" for a line; a band gives its tips
    QTest::newRow("Arquivo") << "ID_Arquivo"
                             << QStringList{"&Novo",
                                            "&Abrir ...",
                                            "&Salvar",
                                            "Salvar &como ...",
                                            "-",
                                            "&Abrir Modelo ...",
                                            "Sal&var Modelo como ...",
                                            "-",
                                            "Visuali&zar a impressão",
                                            "Imprimir ...",
                                            "-",
                                            "Voltar ao Programa"};
    QTest::newRow("Editar") << "ID_Editar"
                            << QStringList{"&Desfazer",      "&Refazer",        "-",       "Recor&tar",
                                           "&Copiar",        "Col&ar",          "A&pagar", "-",
                                           "&Localizar ...", "S&ubstituir ...", "-",       "Selecionar &Tudo"};
    QTest::newRow("Exibir") << "ID_Exibir" << QStringList{"Barra de &Botões",
                                                          "Barra de &Fontes",
                                                          "Barra da &Régua",
                                                          "Barra de &Status",
                                                          "-",
                                                          "&Controle de Caracteres",
                                                          "&Zoom"};
    QTest::newRow("Inserir") << "ID_Inserir" << QStringList{"Logomarca", "&Arquivo ...",  "Imagem ...", "Tabela ...",
                                                            "-",         "&Mesclar dados"};
    QTest::newRow("Formatar") << "ID_Formatar"
                              << QStringList{"&Fonte ...",
                                             "Cor da Fonte ...",
                                             "&Realce do fundo ...",
                                             "-",
                                             "&Parágrafo ...",
                                             "Estilos de Parágrafos ...",
                                             "&Borda do Parágrafo ...",
                                             "&Imagem ...",
                                             "&Tabela ...",
                                             "-",
                                             "&Página ..."};
    QTest::newRow("Ajuda") << "ID_Ajuda" << QStringList{"&Ajuda do Programa", "-", "&Sobre o Programa"};
    // Barra1 is a button bar and not a menu, so its row lists the tips that its buttons show.
    QTest::newRow("Barra1") << "Barra1"
                            << QStringList{"Novo documento",
                                           "Abrir um documento",
                                           "Gravando documento",
                                           "-",
                                           "Abrir um modelo de documento",
                                           "Salvar Modelo de Orçamento ou Pedido como ...",
                                           "-",
                                           "Visualiza a impressão",
                                           "Imprimir documento",
                                           "-",
                                           "Recortar seleção",
                                           "Copiar seleção",
                                           "Colar área transferência",
                                           "-",
                                           "Desfazer",
                                           "Refazer",
                                           "-",
                                           "Borda Externa",
                                           "Inserir/Excluir a logomarca no documento.",
                                           "Mostra/Esconde o controle de caracteres",
                                           "Localizar texto",
                                           "Trocar campos por dados",
                                           "-",
                                           "Zoom",
                                           "-",
                                           "Retornar ao Programa"};
}

// Compares one menu or button bar for each row, entry by entry and with its separators, so an
// entry added without a change to the table fails as well.
void TstEditor::menus() {
    QFETCH(QString, menu);
    QFETCH(QStringList, entradas);
    Janela j(true, true);
    comum::BarraComandos& m = *j.editor->Menu();
    QStringList vistas;
    // Barra() gives null for an identifier that is not a button bar; the identifier is then looked
    // up among the menus.
    if (QToolBar* barra = m.Barra(menu)) {
        for (QAction* a : barra->actions())
            vistas << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
    } else {
        for (QAction* a : m.Menu(menu)->actions())
            vistas << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    QCOMPARE(vistas, entradas);
    // The menu bar in its order, and the two-blank tip of the status bar's tool.
    QStringList barra;
    for (QAction* a : j.editor->findChild<QMainWindow*>()->menuBar()->actions())
        barra << a->text();
    // The order is checked through the window's real menu bar, so a menu that exists but was not
    // placed there is noticed.
    QCOMPARE(barra, (QStringList{"&Arquivo", "&Editar", "E&xibir", "&Inserir", "&Formatar", "Aj&uda"}));
    QCOMPARE(m.Acao(QStringLiteral("ID_BarradeStatus"))->toolTip(),
             QStringLiteral("Mostra/Esconde a  barra de status"));
}

// Follows a field from the popup to the text: the boxes are filled from the lists, the popup opens
// by mouse and by keyboard, and the chosen name goes in between brackets.
void TstEditor::campos() {
    Janela j(true, true);
    j.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.editor.get()));
    auto* caixa = j.editor->Menu()->Caixa(QStringLiteral("ID_Dados_Cliente"));
    // The box must hold exactly the entries of its list, which is the same source the merge test
    // of the templates uses.
    QCOMPARE(caixa->count(), CamposDaLista(QStringLiteral("ID_Dados_Cliente")).size());
    QCOMPARE(caixa->itemText(0), QStringLiteral("Nome Cliente"));
    QCOMPARE(caixa->toolTip(), QStringLiteral("Inserir nome do campo"));
    // The popup's entries in their order.
    QStringList entradas;
    for (QAction* a : j.editor->Menu()->Menu(QStringLiteral("ID_InserirE"))->actions())
        entradas << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entradas, (QStringList{"Escolha um Campo", "-", "Fábrica", "Cliente", "Documento", "Obra", "Produtos",
                                    "Pagtos", "-", "<Esc> Mudar de Campo"}));

    // A right click opens it with the six boxes empty; a left click does not.
    caixa->setCurrentIndex(2);
    // Collects the names of the popups seen; its length tells how many opened so far.
    auto vistas = std::make_shared<QStringList>();
    bool vazias = false;
    // Queued before the click, so that it fires while the popup is open. It also closes the popup,
    // which would otherwise keep the test waiting.
    QTimer::singleShot(0, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m) return;
        // Starts from false outside and is set to true only here, so the check fails if no popup
        // appears at all. Index -1 means that nothing is chosen in a box.
        vazias = true;
        for (const ListaCampos& l : ListasDeCampos())
            vazias = vazias && j.editor->Menu()->Caixa(l.id)->currentIndex() == -1;
        *vistas << m->objectName();
        m->close();
    });
    QWidget* area = j.editor->TextoEditor()->viewport();
    QTest::mouseClick(area, Qt::RightButton, {}, QPoint(60, 60));
    QCOMPARE(*vistas, QStringList{QStringLiteral("ID_InserirE")});
    QVERIFY(vazias);
    // Only the right button may open the popup, so the count has to stay at 1.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(vistas->size(), 1);
    // The menu key opens it too, from the keyboard.
    QTimer::singleShot(0, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            *vistas << m->objectName();
            m->close();
        }
    });
    // The event carries the keyboard as its reason, as Qt sends it for the menu key, without any
    // mouse button involved.
    QContextMenuEvent tecla(QContextMenuEvent::Keyboard, QPoint(5, 5));
    QApplication::sendEvent(j.editor->TextoEditor(), &tecla);
    QCOMPARE(*vistas, (QStringList{"ID_InserirE", "ID_InserirE"}));
    // A right click on the menu bar or the button bar opens the same popup, never the window's
    // own list of bars that would hide "Barra1" behind the back of "Barra de Botões".
    auto* janela = j.editor->findChild<QMainWindow*>();
    for (QWidget* onde : std::initializer_list<QWidget*>{janela->menuBar(), j.editor->Menu()->Barra("Barra1")}) {
        QString aberto;
        QTimer::singleShot(0, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                aberto = m->objectName();
                m->close();
            }
        });
        // A point 3 pixels from the right edge at half height lies past the last entry, on the
        // empty part of the bar.
        const QPoint vazio(onde->width() - 3, onde->height() / 2);
        QContextMenuEvent clique(QContextMenuEvent::Mouse, vazio, onde->mapToGlobal(vazio));
        QApplication::sendEvent(onde, &clique);
        // Gives the queued timer time to run before aberto, which it writes to, goes out of scope.
        QTest::qWait(10);
        QCOMPARE(aberto, QStringLiteral("ID_InserirE"));
    }

    // The chosen field goes in blue at the caret, typing goes on in black.
    QTextCursor c(j.editor->Documento());
    // The caret goes to the end of the document, and the field is expected right there.
    c.movePosition(QTextCursor::End);
    j.editor->TextoEditor()->setTextCursor(c);
    // The name is given with blanks around it and has to arrive as "[Nome Cliente]" without them.
    j.editor->InsereCampo(QStringLiteral("ID_Dados_Cliente"), QStringLiteral(" Nome Cliente "));
    QTest::keyClicks(j.editor->TextoEditor(), QStringLiteral("ok"));
    QVERIFY(j.texto().endsWith(QStringLiteral("[Nome Cliente]ok")));
    QTextCursor leitor(j.editor->Documento());
    // Two places after the bracket, the cursor reports the format of the first letter of the name,
    // well inside the field.
    leitor.setPosition(j.texto().indexOf(QLatin1Char('[')) + 2);
    QCOMPARE(leitor.charFormat().foreground().color(), QColor(0, 0, 255));
    // At the end the cursor reports the last typed letter, the "k" of "ok".
    leitor.movePosition(QTextCursor::End);
    QCOMPARE(leitor.charFormat().foreground().color(), QColor(0, 0, 0));
    // Only the field boxes insert; an empty text inserts nothing.
    j.editor->InsereCampo(QStringLiteral("ID_Zoom"), QStringLiteral("75 %"));
    j.editor->InsereCampo(QStringLiteral("ID_Dados_Obra"), QStringLiteral("  "));
    QVERIFY(j.texto().endsWith(QStringLiteral("[Nome Cliente]ok")));
    // The document was changed, so closing asks; No lets the window go.
    j.falsos.mensagens.respostas << No;
    j.editor->close();
}

// Walks through the commands of one shown window. The bars are hidden and shown in turn, so each
// measure is taken against the state left by the step before.
void TstEditor::comandos() {
    Janela j(true, true);
    j.editor->resize(900, 700);
    j.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.editor.get()));
    comum::BarraComandos& m = *j.editor->Menu();
    // Zoom: the number at the start of the box's text; a text without one keeps the zoom.
    QComboBox* zoom = m.Caixa(QStringLiteral("ID_Zoom"));
    QCOMPARE(zoom->currentText(), QStringLiteral("100 %"));
    // The order counts: "abc" follows "400 %" and has to leave the zoom at 400 and put "400 %"
    // back in the box.
    for (const auto& [texto, esperado] : {std::pair{"75 %", 75}, {"400 %", 400}, {"abc", 400}, {"150 %", 150}}) {
        zoom->setEditText(QString::fromUtf8(texto));
        QVERIFY(j.clica("ID_Zoom"));
        QCOMPARE(j.editor->TextoEditor()->zoom(), esperado);
        QCOMPARE(zoom->currentText(), QStringLiteral("%1 %").arg(esperado));
    }
    // A typed zoom counts on Enter, and the list stays the eight zooms.
    zoom->setFocus();
    zoom->lineEdit()->selectAll();
    // Typed key by key, since setEditText() would pass by the handling of Enter. An editable box
    // can add typed text to its list, hence the count of 8.
    QTest::keyClicks(zoom->lineEdit(), QStringLiteral("120 %"));
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
    QCOMPARE(j.editor->TextoEditor()->zoom(), 120);
    QCOMPARE(zoom->count(), 8);
    // Entering the zoom box and leaving the tools.
    QEvent entra(QEvent::Enter), sai(QEvent::Leave);
    // The events are sent straight to the box, so the test does not hang on where the real mouse
    // pointer stands.
    QApplication::sendEvent(zoom, &entra);
    QCOMPARE(j.editor->Aviso()->text(), QStringLiteral(" Escolha a amplitude do zoom de visualização"));
    QApplication::sendEvent(zoom, &sai);
    QCOMPARE(j.editor->Aviso()->text(), QStringLiteral(" Barra de Informações - Pressione <F1> para ajuda"));
    // Both info texts fit whole in the label, and the status fields start after it.
    for (const QString& t : {QStringLiteral(" Barra de Informações - Pressione <F1> para ajuda"),
                             QStringLiteral(" Escolha a amplitude do zoom de visualização")})
        QVERIFY2(j.editor->Aviso()->contentsRect().width() >= j.editor->Aviso()->fontMetrics().horizontalAdvance(t),
                 qPrintable(t));
    // right() is the last pixel inside a rectangle, so the neighbour starts one further on.
    QCOMPARE(j.editor->Status()->x(), j.editor->Aviso()->geometry().right() + 1);

    // The status bar hides with its info label, and the text reaches the bottom.
    QWidget* area = j.editor->TextoEditor();
    QWidget* fundo = area->parentWidget();
    // With the status bar shown, the text area ends more than 10 pixels above the bottom of its
    // parent.
    QVERIFY(area->geometry().bottom() < fundo->height() - 10);
    QVERIFY(j.clica("ID_BarradeStatus"));
    QVERIFY(j.editor->Status()->isHidden() && j.editor->Aviso()->isHidden());
    // The bottom is counted inclusively, so a text area reaching the edge ends at height - 1.
    QCOMPARE(area->geometry().bottom(), fundo->height() - 1);
    QVERIFY(j.clica("ID_BarradeStatus"));
    QVERIFY(!j.editor->Status()->isHidden() && !j.editor->Aviso()->isHidden());
    // The top is measured while the ruler is visible; with the ruler hidden the text area has to
    // move up.
    const int topo = area->geometry().top();
    QVERIFY(j.clica("ID_BarraRégua"));
    QVERIFY(j.editor->Regua()->isHidden());
    QVERIFY(area->geometry().top() < topo);
    QVERIFY(j.clica("ID_BarradeBotoes"));
    QVERIFY(!m.BarraVisivel(QStringLiteral("Barra1")));
    QVERIFY(j.clica("ID_MostrarSinal"));
    QVERIFY(j.editor->Documento()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    // Showing the marks is a matter of display and must not make the text count as changed; the
    // new document that follows would otherwise raise the save question.
    QVERIFY(!j.editor->TextoAlterado);
    // The marks stay shown in a new document and in an opened one, as the tool says.
    QVERIFY(j.clica("ID_Novo"));
    QVERIFY(j.editor->Documento()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    GravaNativo(j.pasta("Dados/Rezove/Marcas.ped"), QStringLiteral("a\tb"));
    j.falsos.arquivos.escolhas << j.pasta("Dados/Rezove/Marcas.ped");
    QVERIFY(j.clica("ID_Abrir"));
    // The tab arrives unchanged: the marks are drawn over the text and are not part of it.
    QCOMPARE(j.texto(), QStringLiteral("a\tb"));
    QVERIFY(j.editor->Documento()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);

    // Select-all, "Tabela não selecionada", a 2 x 2 table from the dialog opened and confirmed.
    j.digita(QStringLiteral("abc"));
    QVERIFY(j.clica("ID_SelecionarTudo"));
    // characterCount() includes the final paragraph mark, which cannot be selected. The text is
    // now the opened three characters and the typed "abc", so 6 of 7 are selected.
    QCOMPARE(j.editor->Cursor().selectedText().size(), j.editor->Documento()->characterCount() - 1);
    // Everything is selected but there is no table yet, so formatting one can only give the
    // message.
    QVERIFY(j.clica("ID_Tabela_Formatar"));
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Tabela não selecionada")});
    // The selection is dropped first, so that the table goes in at the caret while the text stays.
    QTextCursor c = j.editor->Cursor();
    c.clearSelection();
    j.editor->TextoEditor()->setTextCursor(c);
    // The handler is set before the command, because the command returns only after the dialog has
    // closed. OK is pressed without touching the sizes, which start at 2 x 2.
    comum::teste::QuandoModal([](QWidget* w) { static_cast<frmTableDlg*>(w)->btnOK()->click(); });
    QVERIFY(j.clica("ID_Tabela"));
    QTextTable* tabela = j.editor->Cursor().currentTable();
    QVERIFY(tabela);
    QCOMPARE(tabela->rows(), 2);
    QCOMPARE(tabela->columns(), 2);
    // Without the company's picture the logo tool says so and stays off.
    j.editor->TextoAlterado = false;
    // Janela sets no picture path for the company, which is the case tested here.
    QVERIFY(j.clica("ID_Logomarca"));
    QVERIFY(!ComLogo(*j.editor->Documento()));
    QVERIFY(!m.Estado(QStringLiteral("ID_Logomarca")));
    QVERIFY(j.mensagens().last().startsWith(QStringLiteral("A logomarca da empresa não foi encontrada.")));
    QVERIFY(!j.editor->TextoAlterado);
    // The preview and the about box open modally over the editor.
    QStringList modais;
    for (const char* id : {"ID_Visualiza", "ID_SobreoPrograma"}) {
        // The handler may receive no window; "nenhuma" then goes into the list and the comparison
        // shows which command opened nothing.
        comum::teste::QuandoModal([&](QWidget* w) {
            modais << (w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nenhuma"));
            if (w) w->close();
        });
        QVERIFY(j.clica(id));
    }
    QCOMPARE(modais, (QStringList{"vendas::VisualizarImpressao", "comum::Sobre"}));
    // Printing asks the print dialog (cancelled here) and prints nothing.
    QVERIFY(j.clica("ID_Imprimir"));
    // The request for the dialog is recorded even though the fake declines it.
    QCOMPARE(j.falsos.impressao.pedidos.size(), 1);
    // F1 opens the help.
    QTest::keyClick(j.editor.get(), Qt::Key_F1);
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    QCOMPARE(j.falsos.ajuda.abertas.first().second, 4050);
    // The table and the typed text are unsaved, so the closing question is answered with No.
    j.falsos.mensagens.respostas << No;
    j.editor->close();
}

void TstEditor::barraDeFontes() {
    // The fonts bar applies to the selection and shows what the caret stands on; a typed size counts
    // on Enter, with the decimal comma, and joins no list.
    Janela j(true, true);
    j.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.editor.get()));
    j.digita(QStringLiteral("texto"));
    QTextCursor c = j.editor->Cursor();
    // Moving to the start of the paragraph with the anchor kept selects the whole word, and the
    // bar's changes then apply to it.
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    j.editor->TextoEditor()->setTextCursor(c);
    BarraFontesEditor& barra = *j.editor->BarraBotao();
    // The length of the list is noted first, so that a typed size added to it is noticed.
    const int itens = barra.Tamanho()->count();
    // "abc" comes after "10,5" and must leave the size at 10.5; "16" then shows that the box still
    // works after refused input.
    for (const auto& [digitado, esperado] : {std::pair{"10,5", 10.5}, {"abc", 10.5}, {"16", 16.0}}) {
        barra.Tamanho()->setFocus();
        barra.Tamanho()->lineEdit()->selectAll();
        QTest::keyClicks(barra.Tamanho()->lineEdit(), QString::fromUtf8(digitado));
        QTest::keyClick(barra.Tamanho()->lineEdit(), Qt::Key_Return);
        QCOMPARE(j.editor->Cursor().charFormat().fontPointSize(), esperado);
        QCOMPARE(barra.Tamanho()->count(), itens);
    }
    QCOMPARE(barra.Tamanho()->currentText(), QStringLiteral("16"));
    // Button 0 sets bold; button 4, further down, centres the paragraph.
    barra.Botao(0)->click();
    QCOMPARE(j.editor->Cursor().charFormat().fontWeight(), int(QFont::Bold));
    barra.Botao(4)->click();
    // The alignment also holds vertical flags, so the horizontal part is masked out before the
    // comparison.
    QCOMPARE(j.editor->Cursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(j.editor->TextoAlterado);
    // The caret on plain text again: the buttons follow it.
    QTextCursor inicio = j.editor->Cursor();
    inicio.movePosition(QTextCursor::Start);
    j.editor->TextoEditor()->setTextCursor(inicio);
    QVERIFY(!barra.Botao(0)->isChecked());
}

// fonte is a font description as QFont reads it, family and size. With noTexto set, the family is
// also written into the text's own format, the second place the bar may take it from.
void TstEditor::fonteDoDocumento_data() {
    QTest::addColumn<QString>("fonte"); // the document's, as stored
    QTest::addColumn<bool>("noTexto");  // named by the text's own format instead
    QTest::addColumn<QString>("mostrada");
    QTest::newRow("missing font of the document") << "Tahoma,12" << false << "Tahoma";
    QTest::newRow("missing font of the text") << "Tahoma,12" << true << "Tahoma";
    QTest::newRow("missing font with a metric twin") << "Arial,10" << false << "Arial";
    QTest::newRow("installed font") << "Liberation Serif,12" << false << "Liberation Serif";
}

void TstEditor::fonteDoDocumento() {
    // The font box shows the font a document names, present or not; the text keeps naming it (a
    // missing one is drawn with its substitute), and nothing is rewritten by showing it.
    QFETCH(QString, fonte);
    QFETCH(bool, noTexto);
    QFETCH(QString, mostrada);
    Janela j(true, true);
    j.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.editor.get()));
    QTextDocument& doc = *j.editor->Documento();
    QFont padrao;
    // fromString() reads the description back into a font; the check stops a misspelt row before
    // it tests something else.
    QVERIFY(padrao.fromString(fonte));
    doc.setDefaultFont(padrao);
    j.digita(QStringLiteral("texto"));
    if (noTexto) {
        QTextCursor c(&doc);
        // Merging changes the family alone over the whole document and leaves the other attributes
        // of the text.
        c.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setFontFamilies({mostrada});
        c.mergeCharFormat(f);
    }
    QTextCursor fim(&doc);
    fim.movePosition(QTextCursor::End);
    j.editor->TextoEditor()->setTextCursor(fim);
    BarraFontesEditor& barra = *j.editor->BarraBotao();
    // The bar is refreshed directly, so that the result does not hang on whether moving the caret
    // sent a signal.
    barra.Atualiza();
    QCOMPARE(barra.Fonte()->currentText(), mostrada);
    // The document has to keep the family it was given even if the screen draws another in its
    // place.
    QCOMPARE(doc.defaultFont().family(), mostrada);
    const QStringList familias = j.editor->Cursor().charFormat().fontFamilies().toStringList();
    // An empty list is accepted, since the font then comes from the document's default; a family
    // named in the text has to be the expected one.
    QCOMPARE(familias.value(0, mostrada), mostrada);
}

void TstEditor::cores() {
    Janela j(true, true);
    // The first five letters become green and the rest stays black, which gives the selection of
    // mixed colours used below.
    j.digita(QStringLiteral("verde azul"));
    QTextCursor c(j.editor->Documento());
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat verde;
    verde.setForeground(QColor(0, 128, 0));
    c.mergeCharFormat(verde);
    QList<QColor> iniciais;
    std::optional<QColor> resposta = QColor(200, 0, 0);
    // Takes the place of the colour dialog: it records the colour the dialog would start from and
    // returns resposta. That variable is captured by reference, so changing it later changes the
    // next answer, and an empty one means cancel.
    j.editor->escolheCor = [&](const QColor& inicial) {
        iniciais << inicial;
        return resposta;
    };
    // A selection of mixed colours starts from black and takes the colour chosen.
    c.setPosition(0);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    j.editor->TextoEditor()->setTextCursor(c);
    QVERIFY(j.clica("ID_CordaFonte"));
    QCOMPARE(iniciais.last(), QColor(0, 0, 0));
    QTextCursor leitor(j.editor->Documento());
    // Position 2 reads a letter of the part that was green, so the chosen colour must have
    // replaced it and not only the black.
    leitor.setPosition(2);
    QCOMPARE(leitor.charFormat().foreground().color(), QColor(200, 0, 0));
    // A single colour starts from it; cancelling changes nothing.
    resposta.reset();
    QVERIFY(j.clica("ID_CordaFonte"));
    // The whole selection now has one colour, so the dialog starts from that red and no longer
    // from black.
    QCOMPARE(iniciais.last(), QColor(200, 0, 0));
    resposta = QColor(255, 255, 0);
    QVERIFY(j.clica("ID_Realcedofundo"));
    QCOMPARE(iniciais.last(), QColor(0, 0, 0)); // no highlight yet
    // The same reader still stands in the text and now shows the new format there; a highlight
    // must not touch the colour of the letters.
    QCOMPARE(leitor.charFormat().background().color(), QColor(255, 255, 0));
    QCOMPARE(leitor.charFormat().foreground().color(), QColor(200, 0, 0));
}

// Opens the frame, page and image dialogs by their commands. Each is confirmed once and then
// opened again or checked in the document, so the way from dialog to document and back is covered.
void TstEditor::dialogosPelaJanela() {
    Janela j(true, true);
    j.digita(QStringLiteral("Total"));
    // The frame dialog reads the paragraph's frame and writes what was clicked.
    comum::teste::QuandoModal([](QWidget* w) {
        auto* d = static_cast<frmFramesDlg*>(w);
        d->Caixa(2)->click(); // top
        d->Caixa(3)->click(); // bottom
        // The width is typed in points, and 2 points are read back below as 40 twips, at 20 twips
        // to the point.
        d->cboLineWidth()->setEditText(QStringLiteral("2"));
        d->cmdOK()->click();
    });
    QVERIFY(j.clica("ID_ParagrafoContorno"));
    Contorno lido = ContornoDoParagrafo(j.editor->Cursor());
    // The low byte holds the lines that are on: 4 for the top and 8 for the bottom.
    QCOMPARE(lido.valor & 0xFF, ContornoTopo | ContornoBase);
    QCOMPARE(lido.espessura, 40);
    int ticados = -1;
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* d = static_cast<frmFramesDlg*>(w);
        // The ticks are collected in the same two bits, so both boxes ticked give 4 + 8 = 12.
        ticados = (d->Caixa(2)->isChecked() ? 4 : 0) | (d->Caixa(3)->isChecked() ? 8 : 0);
        d->Caixa(3)->click(); // the bottom line goes
        d->cmdOK()->click();
    });
    QVERIFY(j.clica("ID_ParagrafoContorno"));
    QCOMPARE(ticados, 12);
    QCOMPARE(ContornoDoParagrafo(j.editor->Cursor()).valor & 0xFF, int(ContornoTopo));

    // The page dialog: a confirmed width is applied, a cancel leaves the page as it was.
    comum::teste::QuandoModal([](QWidget* w) {
        auto* d = static_cast<frmPageDlg*>(w);
        d->cboPaperSize()->setCurrentIndex(3);
        // Qt sends activated() only when a user picks an entry; setting the index from code does
        // not, so the signal is sent by hand.
        Q_EMIT d->cboPaperSize()->activated(3);
        d->btnOK()->click();
    });
    QVERIFY(j.clica("ID_Página"));
    // Both the view and the document must hold the new width, 21,59 cm at 567 twips, or the screen
    // and a saved file would differ.
    QCOMPARE(j.editor->TextoEditor()->pagina().PageWidth, 12242);
    QCOMPARE(PaginaDe(*j.editor->Documento()).PageWidth, 12242);
    QVERIFY(j.editor->TextoAlterado);
    // OK takes every box as read back: 3,00 cm of the left margin is 1701 twips.
    const RegistroPagina confirmada = j.editor->TextoEditor()->pagina();
    // The margin was 1700 and showed as "3,00", so confirming without touching it moves it by one
    // twip.
    QCOMPARE(confirmada.PageMarginL, 1701);
    comum::teste::QuandoModal([](QWidget* w) {
        auto* d = static_cast<frmPageDlg*>(w);
        d->Caixa(0)->setText(QStringLiteral("5"));
        d->btnCancel()->click();
    });
    QVERIFY(j.clica("ID_Página"));
    // The whole record is compared, so a cancel may not let even the typed margin through.
    QCOMPARE(j.editor->TextoEditor()->pagina(), confirmada);

    // A picture inserted at the caret, then its distances through the image dialog.
    const QString figura = j.pasta("Imagens/quadro.png");
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(figura));
    j.falsos.arquivos.escolhas << figura;
    QVERIFY(j.clica("ID_Imagem"));
    QTextCursor c = j.editor->Cursor();
    // The insertion leaves the caret right after the picture, whose format is the one reported
    // there.
    QVERIFY(c.charFormat().isImageFormat());
    // Stepping back over one character with the anchor kept selects the picture, which the dialog
    // needs to offer its borders.
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    j.editor->TextoEditor()->setTextCursor(c);
    bool habilitada = false;
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* d = static_cast<frmImageDlg*>(w);
        habilitada = d->txtBorder(0)->isEnabled();
        // Field 1 is changed here and read again when the dialog is opened a second time, which
        // shows that the distance was stored with the picture.
        d->txtBorder(1)->setText(QStringLiteral("1,5"));
        d->btnOK()->click();
    });
    QVERIFY(j.clica("ID_Imagem_formato"));
    QVERIFY(habilitada);
    QString mostrado;
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* d = static_cast<frmImageDlg*>(w);
        mostrado = d->txtBorder(1)->text();
        d->btnCancel()->click();
    });
    QVERIFY(j.clica("ID_Imagem_formato"));
    QCOMPARE(mostrado, QStringLiteral("1,50"));
    QVERIFY(j.mensagens().isEmpty());
}

// The click has to land on real coordinates, so the window is shown and the picture's place is
// worked out from the layout.
void TstEditor::cliqueNaImagem() {
    // A click on a picture selects it, and the image dialog then edits its borders; a click beside
    // it on the same line selects nothing.
    Janela j(true, true);
    j.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.editor.get()));
    QImage imagem(96, 48, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    // At this resolution the 96 x 48 pixels give a picture about as many document units wide and
    // high, on which the clicks below rely.
    imagem.setDotsPerMeterX(3780);
    imagem.setDotsPerMeterY(3780);
    const QString png = j.pasta("figura.png");
    QVERIFY(imagem.save(png));
    // A new cursor on the document stands at position 0, so the picture becomes the first
    // character of the first line.
    j.editor->TextoEditor()->setTextCursor(QTextCursor(j.editor->Documento()));
    j.falsos.arquivos.escolhas << png;
    QVERIFY(j.clica("ID_Imagem"));
    VistaPaginas* vista = j.editor->TextoEditor();
    const QRectF bloco = j.editor->Documento()->documentLayout()->blockBoundingRect(j.editor->Documento()->begin());
    // x is counted from the left edge of the first line in the document's measure and turned into
    // a place in the view. The click goes to half the height of the line, and the caret after it
    // is returned.
    const auto clica = [&](double x) {
        const QPointF p = vista->paraVista(QPointF(bloco.left() + x, bloco.top() + bloco.height() / 2));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, p.toPoint());
        return vista->textCursor();
    };
    // 300 lies well to the right of the picture on the same line, while 48 is the middle of its
    // 96.
    QVERIFY(!clica(300).hasSelection());
    const QTextCursor c = clica(48);
    // The picture is the first character, so selecting it gives the range from 0 to 1.
    QCOMPARE(c.selectionStart(), 0);
    QCOMPARE(c.selectionEnd(), 1);
    bool bordas = false;
    comum::teste::QuandoModal([&](QWidget* w) {
        // With another dialog, bordas would stay false and the check below would fail; the window
        // is closed in either case so that the command can return.
        if (auto* d = qobject_cast<frmImageDlg*>(w)) bordas = d->txtBorder(0)->isEnabled();
        w->close();
    });
    QVERIFY(j.clica("ID_Imagem_formato"));
    QVERIFY(bordas);
    j.editor->TextoAlterado = false;
}

// Prints into a PDF file through the fake print dialog and counts its sheets, so page range and
// copies are checked in the real output.
void TstEditor::imprimindo() {
    Janela j;
    // Four pages; pages 2 to 3 in two copies give four sheets.
    QTextCursor c(j.editor->Documento());
    c.movePosition(QTextCursor::End);
    // Each round starts a paragraph that forces a new page; three rounds after the template's page
    // make four.
    for (int i = 2; i <= 4; ++i) {
        QTextBlockFormat quebra;
        quebra.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(quebra);
        c.insertText(QStringLiteral("Página %1").arg(i));
    }
    QCOMPARE(ContaPaginas(*j.editor->Documento()), 4);
    const QString pdf = j.pasta("impresso.pdf");
    j.falsos.impressao.aceita = true;
    int primeira = 0, ultima = 0;
    // Runs where the user would fill in the print dialog. The offered range is read first, because
    // the lines after it replace it with 2 to 3.
    j.falsos.impressao.prepara = [&](QPrinter& p) {
        primeira = p.fromPage();
        ultima = p.toPage();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        // Two pages in two copies should leave four sheets in the file, the count checked at the
        // end.
        p.setCopyCount(2);
    };
    QVERIFY(j.clica("ID_Imprimir"));
    // The print job carries the document's name without its extension.
    QCOMPARE(j.falsos.impressao.pedidos, QStringList{QStringLiteral("PAA-0001")});
    // The dialog offers the pages 1 to the count.
    QCOMPARE(primeira, 1);
    QCOMPARE(ultima, 4);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Finds the entry of a single page in the PDF; the last class leaves out "/Pages", the node
    // that groups them and would add to the count.
    static const QRegularExpression folha(QStringLiteral("/Type\\s*/Page[^s]"));
    QCOMPARE(QString::fromLatin1(f.readAll()).count(folha), 4);
    QVERIFY(j.mensagens().isEmpty());
}

// Uses the text dialogs directly on a bare page view, without an editor. The steps share that
// view, so each starts from the text and caret of the step before.
void TstEditor::dialogosDeTexto() {
    comum::teste::InstalaFalsos falsos;
    UnidadeDialogo() = Centimetro;
    // The view is declared before the dialogs that point to it, so it is destroyed after them.
    VistaPaginas area;
    area.setPlainText(QStringLiteral("casa Casa casarão\nfim"));
    // Replace all: every occurrence, a replacement holding the text sought never loops, one undo step.
    LocalizarTexto troca(&area, true);
    troca.Procura()->setText(QStringLiteral("casa"));
    troca.TrocaPor()->setText(QStringLiteral("casa da casa"));
    // Case and whole words are off at first, so "casa", "Casa" and the beginning of "casarão" all
    // count.
    QCOMPARE(troca.SubstituiTudo(), 3);
    QCOMPARE(area.toPlainText(), QStringLiteral("casa da casa casa da casa casa da casarão\nfim"));
    area.undo();
    // A single undo has to take back all three replacements.
    QCOMPARE(area.toPlainText(), QStringLiteral("casa Casa casarão\nfim"));
    // With both boxes ticked only the first word remains: "Casa" differs in case, and "casarão" is
    // a longer word.
    troca.Maiusculas()->setChecked(true);
    troca.Inteira()->setChecked(true);
    troca.TrocaPor()->setText(QStringLiteral("lar"));
    QCOMPARE(troca.SubstituiTudo(), 1);
    QCOMPARE(area.toPlainText(), QStringLiteral("lar Casa casarão\nfim"));
    // Find goes on from the caret and starts over from the top once; a missing text is told.
    LocalizarTexto busca(&area, false);
    busca.Procura()->setText(QStringLiteral("casa"));
    QTextCursor c(area.document());
    // From the end there is nothing left to find, so a hit proves that the search started over
    // from the top.
    c.movePosition(QTextCursor::End);
    area.setTextCursor(c);
    QVERIFY(busca.LocalizaProxima());
    // In "lar Casa casarão" the first match, with case ignored, begins at position 4.
    QCOMPARE(area.textCursor().selectionStart(), 4);
    busca.Procura()->setText(QStringLiteral("telhado"));
    QVERIFY(!busca.LocalizaProxima());
    QCOMPARE(falsos.mensagens.textos().last(), QStringLiteral("Texto não encontrado."));

    // Paragraph measures in centimetres; letters or a negative indent are refused and nothing changes.
    ParagrafoTexto paragrafo(&area);
    // Box 0 holds a valid measure, box 1 a letter and box 2 a negative one.
    paragrafo.Medida(0)->setText(QStringLiteral("2,5"));
    paragrafo.Medida(2)->setText(QStringLiteral("-1"));
    paragrafo.Medida(1)->setText(QStringLiteral("x"));
    paragrafo.Aplica();
    QCOMPARE(falsos.mensagens.textos().last(), QStringLiteral("Medida inválida"));
    // The valid 2,5 of box 0 was not applied either: the measures are taken together or not at
    // all.
    QCOMPARE(area.textCursor().blockFormat().leftMargin(), 0.0);
    paragrafo.Medida(1)->setText(QStringLiteral("0"));
    paragrafo.Aplica();
    // 2,5 cm are 1417,5 twips and count as 1418.
    QCOMPARE(area.textCursor().blockFormat().leftMargin(), TwipsParaUnidades(1418));
    // A negative first-line measure is allowed and lets that line begin 1 cm, 567 twips, to the
    // left of the others.
    QCOMPARE(area.textCursor().blockFormat().textIndent(), TwipsParaUnidades(-567));

    // A named paragraph format: the instalments' stop and indents.
    EstiloParagrafo estilo(&area);
    QCOMPARE(estilo.Lista()->count(), 7);
    // The last of the seven formats; its left margin of 3118 twips is about 5,5 cm.
    estilo.Lista()->setCurrentRow(6);
    estilo.Aplica();
    QCOMPARE(area.textCursor().blockFormat().tabPositions().size(), 1);
    QCOMPARE(area.textCursor().blockFormat().leftMargin(), TwipsParaUnidades(3118));

    // New indents leave the paragraph's stops where they stood on the page (Qt counts them from the
    // line's start): the stop's place from the margin is the same before and after.
    auto lugarDaParada = [&area] {
        // Qt counts a stop from where the first line begins, so that beginning is added to get the
        // place from the margin, the value that must stay the same.
        const QTextBlockFormat f = area.textCursor().blockFormat();
        return f.tabPositions().value(0).position + InicioPrimeiraLinha(f);
    };
    const double antes = lugarDaParada();
    ParagrafoTexto outroRecuo(&area);
    outroRecuo.Medida(0)->setText(QStringLiteral("1"));
    outroRecuo.Medida(2)->setText(QStringLiteral("0,5"));
    outroRecuo.Aplica();
    QCOMPARE(area.textCursor().blockFormat().leftMargin(), TwipsParaUnidades(567));
    // Both values are sums of converted measures, so they are compared with a small tolerance.
    QVERIFY2(std::abs(lugarDaParada() - antes) < 0.01, qPrintable(QString::number(lugarDaParada() - antes)));

    // The table format keeps the cells' text while the table grows.
    QTextCursor t(area.document());
    t.movePosition(QTextCursor::End);
    // The document owns the table; the pointer stays good while the table grows below.
    QTextTable* tabela = t.insertTable(2, 2);
    tabela->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A1"));
    FormatoTabela formato(tabela);
    // The table grows from 2 x 2 to 3 x 4, so rows and columns are added in one go.
    formato.Linhas()->setValue(3);
    formato.Colunas()->setValue(4);
    formato.Borda()->setValue(2);
    formato.Aplica();
    QCOMPARE(tabela->rows(), 3);
    QCOMPARE(tabela->columns(), 4);
    // The first cell still holds its text, so the table was enlarged and not built again.
    QCOMPARE(tabela->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("A1"));
}

void TstEditor::atalhosDosRotulos() {
    // A label's access key works only through its buddy; without one the "&" shows in the caption.
    comum::teste::InstalaFalsos falsos;
    VistaPaginas area;
    QTextTable* tabela = area.textCursor().insertTable(2, 2);
    // Declared after the view and the table that the dialogs use, so the dialogs are destroyed
    // first.
    std::vector<std::unique_ptr<QDialog>> dialogos;
    dialogos.push_back(std::make_unique<LocalizarTexto>(&area, true));
    dialogos.push_back(std::make_unique<FonteTexto>(&area));
    dialogos.push_back(std::make_unique<ParagrafoTexto>(&area));
    dialogos.push_back(std::make_unique<EstiloParagrafo>(&area));
    dialogos.push_back(std::make_unique<FormatoTabela>(tabela));
    AtributosImagem imagem;
    // The image dialog is given a selected picture, the state in which its border boxes are on.
    imagem.selecionada = true;
    dialogos.push_back(std::make_unique<frmImageDlg>(imagem));
    dialogos.push_back(std::make_unique<frmTableDlg>());
    dialogos.push_back(std::make_unique<frmFramesDlg>(Contorno{}));
    dialogos.push_back(std::make_unique<frmPageDlg>(PaginaPadrao()));
    for (const auto& d : dialogos) {
        // Walks through the labels at every depth of the dialog, so those inside group boxes are
        // checked too.
        for (const QLabel* rotulo : d->findChildren<QLabel*>()) {
            // A doubled "&&" shows a plain "&" and is no access key, so it is removed before
            // looking for a single one.
            const QString texto = QString(rotulo->text()).remove(QStringLiteral("&&"));
            if (texto.contains(QLatin1Char('&')))
                QVERIFY2(rotulo->buddy(), qPrintable(d->windowTitle() + QStringLiteral(": ") + rotulo->text()));
        }
    }
}

// lido is the value the dialog opens with and valor what it writes. A box that is switched on
// gives its own bit. One switched off gives another mark: the bottom line, 8, becomes 8 * 256 =
// 2048, double lines, 64, become 32, and connected frames, 128, give 0. Boxes not clicked add
// nothing, so 1 | 8 left alone gives 0.
void TstEditor::dialogoContorno_data() {
    QTest::addColumn<int>("lido");
    QTest::addColumn<QStringList>("cliques"); // object names of the boxes clicked
    QTest::addColumn<QString>("largura");
    QTest::addColumn<QString>("distancia");
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("larguraTwips");
    QTest::addColumn<int>("distanciaTwips");
    // A width or distance of -1 means that the box was left empty and the attribute stays as it
    // is.
    QTest::newRow("nada clicado") << (1 | 8) << QStringList{} << ""
                                  << "" << 0 << -1 << -1;
    QTest::newRow("sem a base") << (1 | 8) << QStringList{"chkBottom"} << ""
                                << "" << 2048 << -1 << -1;
    QTest::newRow("com direita e topo") << 0 << QStringList{"chkRight", "chkTop"} << ""
                                        << "" << (2 | 4) << -1 << -1;
    QTest::newRow("linhas duplas") << 0 << QStringList{"chkDoubleLines"} << ""
                                   << "" << 64 << -1 << -1;
    QTest::newRow("duplas desligadas") << 64 << QStringList{"chkDoubleLines"} << ""
                                       << "" << 32 << -1 << -1;
    QTest::newRow("conectadas desligadas") << 128 << QStringList{"chkConnectedFrames"} << ""
                                           << "" << 0 << -1 << -1;
    QTest::newRow("conectadas e tabulador") << 0 << QStringList{"chkConnectedFrames", "chkTabLines"} << ""
                                            << "" << (128 | 16) << -1 << -1;
    // The measures are held within limits: 0 becomes 1 point, which is 20 twips, and 15 becomes 12
    // points, which is 240.
    QTest::newRow("largura 0 e distância 15") << 0 << QStringList{} << "0"
                                              << "15" << 0 << 20 << 240;
    // The blank before the number and the "pt" after it are accepted, as in the list's own
    // entries; 2.5 points end as 2, which is 40 twips.
    QTest::newRow("largura 20 e distância 2,5") << 0 << QStringList{} << " 20 pt"
                                                << "2.5" << 0 << 240 << 40;
    // A width without a number falls back to the least one, 1 point, and is not refused.
    QTest::newRow("letras") << 0 << QStringList{} << "abc"
                            << " 3 pt" << 0 << 20 << 60;
}

// Opens the dialog with a known frame, clicks the boxes of the row and compares what would be
// written. It tests the dialog alone; its effect on a paragraph is checked in
// dialogosPelaJanela().
void TstEditor::dialogoContorno() {
    QFETCH(int, lido);
    QFETCH(QStringList, cliques);
    QFETCH(QString, largura);
    QFETCH(QString, distancia);
    QFETCH(int, valor);
    QFETCH(int, larguraTwips);
    QFETCH(int, distanciaTwips);
    comum::teste::InstalaFalsos falsos;
    Contorno atual;
    atual.valor = lido;
    // 30 twips have to show as "1,5 pt" and the 40 below as "2 pt", at 20 to the point.
    atual.espessura = 30;
    atual.distancia = 40;
    frmFramesDlg d(atual);
    QCOMPARE(d.windowTitle(), QStringLiteral("Contorno do Parágrafo"));
    // The boxes show the value read; width and distance in points with the comma.
    const int bits[7] = {1, 2, 4, 8, 16, 64, 128};
    // The seven boxes follow the order of the bits. 32 has no box, because it is the mark written
    // when double lines are switched off.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(d.Caixa(i)->isChecked(), (lido & bits[i]) != 0);
    QCOMPARE(d.cboLineWidth()->currentText(), QStringLiteral("1,5 pt"));
    QCOMPARE(d.cboTextDistance()->currentText(), QStringLiteral("2 pt"));
    QCOMPARE(d.cboLineWidth()->itemText(0), QStringLiteral(" 1 pt"));
    QCOMPARE(d.cboTextDistance()->count(), 13);
    for (const QString& nome : cliques)
        d.findChild<QCheckBox*>(nome)->click();
    // The lists' texts as typed; empty ones leave the attribute.
    d.cboLineWidth()->setEditText(largura);
    // The texts are set directly, because the row may hold values that are not in the lists.
    d.cboTextDistance()->setEditText(distancia);
    d.cmdOK()->click();
    // The dialog accepts every row, also the one with letters, since out-of-range and unreadable
    // texts are corrected.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.ValorEscrito(), valor);
    QCOMPARE(d.LarguraEscrita(), larguraTwips);
    QCOMPARE(d.DistanciaEscrita(), distanciaTwips);
}

// The boxes show centimetres at 567 twips each, while the record holds whole twips, so a page may
// not read back exactly; the numbers here pin down that rounding.
void TstEditor::dialogoPagina() {
    comum::teste::InstalaFalsos falsos;
    UnidadeDialogo() = Centimetro;
    // An A4 page shows 21,00 x 29,69 and "A4".
    RegistroPagina a4 = PaginaPadrao();
    frmPageDlg d(a4);
    QCOMPARE(d.windowTitle(), QStringLiteral("Formato da Página"));
    // The list's positions matter below: 0 is A4, 3 is Letter and 5 the user-defined size.
    QCOMPARE(d.cboPaperSize()->count(), 6);
    QCOMPARE(d.cboPaperSize()->currentText(), QStringLiteral("A4"));
    QCOMPARE(d.txtPaperWidth()->text(), QStringLiteral("21,00"));
    // 16837 / 567 is 29,695 and shows as 29,69, not as the 29,70 one might expect of an A4 page.
    QCOMPARE(d.txtPaperHeight()->text(), QStringLiteral("29,69"));
    QCOMPARE(d.Caixa(0)->text(), QStringLiteral("3,00"));
    QCOMPARE(d.lblMeasurement(0)->text(), QStringLiteral("cm"));
    // Tab walks the boxes in the order they stand, the page's first.
    QCOMPARE(OrdemTab(d, d.cboPaperSize(), 8),
             (QStringList{"cboPaperSize", "txtPaperWidth", "txtPaperHeight", "txtLeftMargin", "txtTopMargin",
                          "txtRightMargin", "txtBottomMargin", "btnOK", "btnCancel"}));
    // The dialog can be confirmed as it opens, before anything is typed.
    QVERIFY(d.btnOK()->isEnabled());

    // Width 28,90 cm or a left margin of 0 disable OK; 28,89 is accepted.
    struct Caso {
        // The box changed by the case: 0 is the left margin, 4 the width and 5 the height of the
        // paper.
        int caixa;
        const char* texto;
        bool ok;
    };
    // The width turns invalid between 28,89 and 28,90. The very long number must be refused as too
    // large and may not overflow into a measure that looks valid.
    for (const Caso& caso : {Caso{4, "28,90", false}, Caso{4, "28,89", true}, Caso{0, "0", false}, Caso{0, "20", true},
                             Caso{0, "28,9", false}, Caso{5, "57,80", false}, Caso{5, "abc", false},
                             Caso{5, "99999999999", false}, Caso{5, "29,7", true}}) {
        // A new dialog for each case, so that a text refused in one does not keep OK disabled in
        // the next.
        frmPageDlg e(a4);
        e.Caixa(caso.caixa)->setText(QString::fromUtf8(caso.texto));
        QVERIFY2(e.btnOK()->isEnabled() == caso.ok, caso.texto);
        // The button and the function that decides have to agree, since the button is what the
        // user sees.
        QCOMPARE(e.PodeConfirmar(), caso.ok);
    }

    // A user-defined page of 20 x 30 cm: typing 21 and 29,7 and leaving selects A4.
    RegistroPagina propria = a4;
    // 20 cm are 11340 twips and the 30 cm below 17010, a size that matches no entry of the list.
    propria.PageWidth = 11340;
    propria.PageHeight = 17010;
    frmPageDlg u(propria);
    QCOMPARE(u.cboPaperSize()->currentText(), QStringLiteral("User Defined"));
    u.txtPaperWidth()->setText(QStringLiteral("21"));
    u.txtPaperHeight()->setText(QStringLiteral("29,7"));
    // Called directly, because setting a text from code does not count as leaving the box.
    u.SelecionaFormato();
    // 21 x 29,7 cm come to about 11907 x 16840 twips, not exactly the 11906 x 16837 of A4, so the
    // match has to allow a small difference.
    QCOMPARE(u.cboPaperSize()->currentText(), QStringLiteral("A4"));
    QCOMPARE(u.txtPaperWidth()->text(), QStringLiteral("21,00"));
    // Once the size is recognised the boxes show the paper's own measures, so the typed 29,7 turns
    // into 29,69.
    QCOMPARE(u.txtPaperHeight()->text(), QStringLiteral("29,69"));
    // Choosing "Letter" fills its measures; "User Defined" keeps them.
    u.cboPaperSize()->setCurrentIndex(3);
    Q_EMIT u.cboPaperSize()->activated(3);
    QCOMPARE(u.txtPaperWidth()->text(), QStringLiteral("21,59"));
    // Going to the user-defined entry must not clear the boxes, because the user starts from the
    // measures shown.
    u.cboPaperSize()->setCurrentIndex(5);
    Q_EMIT u.cboPaperSize()->activated(5);
    QCOMPARE(u.txtPaperWidth()->text(), QStringLiteral("21,59"));
    u.Caixa(2)->setText(QStringLiteral("2,5"));
    u.btnOK()->click();
    QCOMPARE(u.Resultado().PageWidth, 12242); // 21,59 cm read back
    // 2,5 cm are 1417,5 twips, and the half goes up to 1418.
    QCOMPARE(u.Resultado().PageMarginR, 1418);
    // Cancel keeps the record handed in.
    frmPageDlg k(propria);
    // A valid margin is typed before the cancel, so an unchanged record shows that the text was
    // dropped and not refused.
    k.Caixa(1)->setText(QStringLiteral("5"));
    k.btnCancel()->click();
    QCOMPARE(k.Resultado(), propria);
    // A width far above every paper size gives 5, the user-defined entry.
    QCOMPARE(SelecionaPapel(70000, 16837), 5);
    // Four twips more in width and four less in height still count as A4, whose position is 0; the
    // next line shows that five no longer do.
    QCOMPARE(SelecionaPapel(11910, 16833), 0);
    QCOMPARE(SelecionaPapel(11911, 16837), 5);
}

void TstEditor::dialogosImagemTabela() {
    comum::teste::InstalaFalsos falsos;
    UnidadeDialogo() = Centimetro;
    // Without a picture the borders are off and only the two options are taken.
    AtributosImagem nenhuma;
    frmImageDlg sem(nenhuma);
    QCOMPARE(sem.windowTitle(), QStringLiteral("Atributos da Imagem"));
    QVERIFY(!sem.txtBorder(0)->isEnabled() && !sem.Bordas()->isEnabled() && !sem.lblMeasurement(3)->isEnabled());
    QVERIFY(sem.txtBorder(0)->text().isEmpty());
    // The option is changed without a picture and has to be taken all the same, since it does not
    // depend on one.
    sem.chkFastDisplay()->setChecked(true);
    sem.btnOK()->click();
    QVERIFY(sem.Resultado().exibicaoRapida);

    AtributosImagem com;
    com.selecionada = true;
    // The order is left, right, top, bottom, in twips: 850 shows as 1,50 cm and 567 as 1,00.
    com.distancias = {850, 0, 567, 100};
    frmImageDlg d(com);
    QCOMPARE(d.txtBorder(0)->text(), QStringLiteral("1,50"));
    QCOMPARE(d.txtBorder(2)->text(), QStringLiteral("1,00"));
    QCOMPARE(d.lblMeasurement(1)->text(), QStringLiteral("cm"));
    // The seven presses cover the four borders, the two options and both buttons.
    QCOMPARE(OrdemTab(d, d.txtBorder(0), 7),
             (QStringList{"txtLeftBorder", "txtRightBorder", "txtTopBorder", "txtBottomBorder", "chkFastDisplay",
                          "chkSaveAsData", "btnOK", "btnCancel"}));
    // 60 cm does not fit: "Borda Inválida", the dialog stays and nothing is taken, not even the first.
    d.txtBorder(0)->setText(QStringLiteral("2,5"));
    // The left border already holds a valid new value when this one is refused.
    d.txtBorder(3)->setText(QStringLiteral("60"));
    d.btnOK()->click();
    QCOMPARE(falsos.mensagens.textos(), QStringList{QStringLiteral("Borda Inválida")});
    // A result of 0 with the dialog still in use means that it was not accepted.
    QCOMPARE(d.result(), 0);
    QCOMPARE(d.Resultado().distancias[0], 850);
    // Only the refused box is corrected; the 2,5 typed before is still there and goes in with it.
    d.txtBorder(3)->setText(QStringLiteral("1,5"));
    d.btnOK()->click();
    // 2,5 cm are 1417,5 twips and give 1418, while 1,5 cm are 850,5 and give 850: halves go to the
    // even number.
    QCOMPARE(d.Resultado().distancias, (std::array<int, 4>{1418, 0, 567, 850}));

    // The table dialog opens at 2 x 2 and refuses sizes outside its lists.
    struct Caso {
        const char* linhas;
        const char* colunas;
        int l, c; // 0: refused
    };
    // 100 rows and 12 columns are the largest sizes taken. Fractions are rounded with halves to
    // the even number, so 2.5 gives 2 and 3.5 gives 4.
    for (const Caso& caso :
         {Caso{"2", "2", 2, 2}, Caso{"100", "12", 100, 12}, Caso{"2.5", "3.5", 2, 4}, Caso{"0", "2", 0, 0},
          Caso{"101", "2", 0, 0}, Caso{"5", "13", 0, 0}, Caso{"abc", "2", 0, 0}}) {
        // Emptied for each case, because the count of messages is checked separately for every
        // one.
        falsos.mensagens.mostradas.clear();
        frmTableDlg t;
        QCOMPARE(t.windowTitle(), QStringLiteral("Dimensão da Tabela"));
        QCOMPARE(t.cboRows()->currentText(), QStringLiteral("2"));
        QCOMPARE(t.cboRows()->count(), 100);
        QCOMPARE(t.cboColumns()->count(), 12);
        t.cboRows()->setEditText(QString::fromUtf8(caso.linhas));
        t.cboColumns()->setEditText(QString::fromUtf8(caso.colunas));
        t.btnOK()->click();
        QCOMPARE(t.result() == QDialog::Accepted, caso.l != 0);
        // A refused size is told once, also when the text is not a number.
        QCOMPARE(falsos.mensagens.textos().size(), caso.l == 0 ? 1 : 0);
        if (caso.l) {
            QCOMPARE(t.Linhas(), caso.l);
            QCOMPARE(t.Colunas(), caso.c);
        }
    }
    // Enter on a typed size presses Ok, and the typed text never joins the list.
    falsos.mensagens.mostradas.clear();
    frmTableDlg t;
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    t.cboRows()->setFocus();
    // 101 is refused and leaves the dialog open, so 7 is typed into the same dialog and accepted;
    // this accounts for the single message counted after the loop.
    for (const char* linhas : {"101", "7"}) {
        // Selecting the old text first makes the typed number replace it and not join it.
        t.cboRows()->lineEdit()->selectAll();
        QTest::keyClicks(t.cboRows()->lineEdit(), QString::fromUtf8(linhas));
        QTest::keyClick(t.cboRows()->lineEdit(), Qt::Key_Return);
        QCOMPARE(t.cboRows()->count(), 100);
    }
    QCOMPARE(falsos.mensagens.textos().size(), 1);
    QCOMPARE(t.result(), int(QDialog::Accepted));
    QCOMPARE(t.Linhas(), 7);
    // The columns were not touched and keep the size the dialog opens with.
    QCOMPARE(t.Colunas(), 2);
}

void TstEditor::modelosDaInstalacao() {
    // The templates an installation lays in open with the current file reader and carry fields
    // of the six lists that the merge knows.
    const QString fonte = qEnvironmentVariable("SUITE_SOURCE_DIR");
    // Each of the two variables switches on one half of the test: this one writes new templates
    // into a folder, the other checks the installed ones. Writing comes first, so templates
    // written into the installation's own folder are checked in the same run.
    const QString gera = qEnvironmentVariable("SUITE_GERA_MODELOS");
    for (bool pedido : {true, false}) {
        if (gera.isEmpty()) break;
        QTextDocument doc;
        MontaModelo(doc, pedido);
        const QString nome = gera + (pedido ? QStringLiteral("/ModeloVenda.txm") : QStringLiteral("/ModeloOrc.txm"));
        // The templates are written by the program's own writer, the counterpart of the reader
        // used below.
        QVERIFY(GravandoArquivo(doc, nome).ok);
    }
    // Without the source folder there is nothing to read, so the test reports itself as skipped
    // and not as passed.
    if (fonte.isEmpty()) QSKIP("SUITE_SOURCE_DIR is not set");
    for (const char* nome : {"ModeloVenda.txm", "ModeloOrc.txm"}) {
        const QString caminho = fonte + QStringLiteral("/assets/Dados/Modelos/") + QLatin1String(nome);
        QTextDocument doc;
        const ResultadoArquivo r = AbrindoArquivo(doc, caminho);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        const QString texto = doc.toPlainText();
        // A letter has well over 300 characters, so a file that opens almost empty is caught here.
        QVERIFY2(texto.size() > 300, nome);
        int conhecidos = 0;
        // Adds 1 for each listed name found in the text, however often it occurs there.
        for (const ListaCampos& l : ListasDeCampos())
            for (const QString& campo : l.campos)
                conhecidos += texto.contains(QLatin1Char('[') + campo + QLatin1Char(']'));
        QVERIFY2(conhecidos >= 15, nome);
        // Every bracketed name is a field the merge fills.
        static const QRegularExpression campo(QStringLiteral("\\[([^\\]]+)\\]"));
        // The count above could pass with a misspelt field beside the good ones, and the merge
        // would leave that one in the letter, so every bracketed name is looked up too.
        for (auto it = campo.globalMatch(texto); it.hasNext();) {
            const QString achado = it.next().captured(1);
            bool existe = false;
            for (const ListaCampos& l : ListasDeCampos())
                existe = existe || l.campos.contains(achado);
            QVERIFY2(existe, qPrintable(achado));
        }
        QCOMPARE(PaginaDe(doc).PageWidth, 11906);
    }
}

// Goes through the sales window and not through Janela, so it covers what that window hands to the
// editor: the number, the sale, the place on the screen and the flag for the empty document.
void TstEditor::abertoPelaJanelaDeVendas() {
    teste::JanelaVendas j;
    // The sales window opens the editor through this object, so the real one is put in place
    // first.
    j.janela->DefineJanelas(std::make_unique<vendas::Janelas>());
    vendas::VendForm& vendas = *j.janela;
    // The mode is taken from the window as it comes up, and the expected names below follow it for
    // an order or a quote.
    const bool pedido = vendas.ModoPedido;
    GravaNativo(j.dados.pasta() + (pedido ? "Dados/Modelos/ModeloVenda.txm" : "Dados/Modelos/ModeloOrc.txm"),
                QStringLiteral("Prezado [Nome Cliente], documento [Número]"));
    // The number shown is used as the expected value, so the test does not depend on which sale
    // comes first.
    const QString numero = vendas.NumeroDocumento()->Texto();
    QVERIFY(!numero.isEmpty());
    // The sale's document: from the template, named after the number shown, merged with the sale shown.
    QString titulo, texto;
    QRect lugar;
    // Runs while the editor is open and the call below is waiting for it. The editor is closed at
    // the end, so what has to be checked is copied into the variables outside.
    comum::teste::QuandoModal([&](QWidget* w) {
        auto* e = qobject_cast<Editor*>(w);
        // Some other dialog is closed and nothing is recorded; the test then fails on the title
        // and does not hang.
        if (!e) {
            w->close();
            return;
        }
        titulo = e->windowTitle();
        lugar = e->geometry();
        e->Menu()->Acao(QStringLiteral("ID_Mesclar"))->trigger();
        texto = e->Documento()->toPlainText();
        // The merge may leave the text marked as changed; clearing the flag lets the window close
        // without a question.
        e->TextoAlterado = false;
        e->close();
    });
    vendas.janelas().Editor(vendas);
    const QString pasta = pedido ? QStringLiteral("Dados/Rezove/") : QStringLiteral("Dados/Orçamentos/");
    // The number passes through the same cleaning as the file name, in case it holds characters
    // that may not stand in one.
    QCOMPARE(titulo, Titulo(j.dados.pasta() + pasta + Editor::NomeSeguro(numero) + (pedido ? ".ped" : ".orc")));
    // Over the sales window, with its size (the platform may nudge the place by its frame).
    QCOMPARE(lugar.size(), vendas.geometry().size());
    QVERIFY((lugar.topLeft() - vendas.geometry().topLeft()).manhattanLength() <= 8);
    // Both fields are filled from the sale on screen, so the editor received that sale and not an
    // empty one.
    QCOMPARE(texto.trimmed(), QStringLiteral("Prezado %1, documento %2").arg(vendas.ClienteAtual, numero));
    QVERIFY(!vendas.EditorLivre);
    // The text editor tool: an empty, untitled document; the flag is cleared when it closes.
    comum::teste::QuandoModal([&](QWidget* w) {
        titulo = w->windowTitle();
        w->close();
    });
    QVERIFY(j.clica("ID_Editor"));
    // In both modes the untitled document lies in the Rezove folder, and only the extension tells
    // them apart, as in carga().
    QVERIFY2(titulo.endsWith(pedido ? QStringLiteral("Dados/Rezove/Sem Nome.ped]")
                                    : QStringLiteral("Dados/Rezove/Sem Nome.orc]")),
             qPrintable(titulo));
    // If the flag stayed set after closing, the next document opened for a sale could come up
    // empty.
    QVERIFY(!vendas.EditorLivre);
}

// This main builds a full QApplication, which the widgets, menus and dialogs of these tests need.
QTEST_MAIN(TstEditor)

#include "tst_editor.moc"
