// The small shared services: sounds by number, help file and page by context number, the
// program switch's table, the support mail link, the archive list's order, field handling.
#include "core/AjudaSuporte.h"
#include "core/Modulos.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "testing/Falsos.h"
#include "ui/BarraStatus.h"
#include "ui/Entrada.h"
#include "ui/ServicosReais.h"
#include "ui/TeclaEnter.h"
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QtTest>

using namespace comum;

namespace {
// Runs f on the message box once it is up, inside its loop.
void QuandoCaixa(const std::function<void(QMessageBox*)>& f, int tentativas = 50) {
    // The zero timer fires once an event loop runs, so this is called before MsgBox, whose own
    // loop then delivers it. While no box is up, each try queues another with one less left. When
    // the tries run out, f gets null, which is why the callers check the pointer first.
    QTimer::singleShot(0, [f, tentativas] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa && tentativas > 0) return QuandoCaixa(f, tentativas - 1);
        f(caixa);
    });
}

// Leaves an empty file. The folders come first because opening a file for writing does not make
// them.
void Cria(const QString& caminho) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
}
} // namespace

// Checks the shared services against a temporary program folder and data folder, which init
// rebuilds along with the global programa() state. Some tests install fakes that record what a
// service was asked to do, and compare those records. Others install the real services, let a
// timer inspect or close the message box while MsgBox blocks, and then put the earlier services
// back. The window tests drive real widgets with keys and focus, and undo the global registrations
// they make.
class TstServicos : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Both folders end in a slash, so a relative name can be appended directly. The data folder's
    // name has a space, which the paths built from it must carry.
    QString prog() const { return dir_.path() + "/Programas/"; }
    QString dados() const { return dir_.path() + "/Dados Rede/"; }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so files created
    // by one row are gone in the next. The removal takes the temporary folder itself as well, and
    // mkpath makes it again.
    void init() {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(prog());
        QDir().mkpath(dados());
        programa().pastaPrograma = prog();
        programa().pastaDados = dados();
        // The third text is the program's own help file, written with a backslash as the help
        // tests expect it back. The fourth is the mail subject that the email test finds encoded
        // in the link.
        programa().identidade = {"Livro Caixa", "Ordalim", "Ajuda\\Contas.chm", "Módulo Livro Caixa"};
        programa().EstaInserindo = programa().EstaAlterando = false;
        programa().ModuloEscolhido = 0;
    }

    void sons_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("1 erro") << 1 << "somerro.wav";
        QTest::newRow("2 abre") << 2 << "somabre.wav";
        QTest::newRow("3 muda") << 3 << "sommuda.wav";
        QTest::newRow("4 sair") << 4 << "somsair.wav";
        QTest::newRow("5 livre") << 5 << "somlivre.wav";
        QTest::newRow("6 passagem do mouse") << 6 << "mousemov.wav";
        QTest::newRow("7 clique") << 7 << "mousecli.wav";
        // 0 and 8 lie just outside the table on either side and have no file name.
        QTest::newRow("0 nenhum") << 0 << "";
        QTest::newRow("8 nenhum") << 8 << "";
    }
    void sons() {
        QFETCH(int, numero);
        QFETCH(QString, arquivo);
        teste::InstalaFalsos falsos;
        QCOMPARE(ArquivoDoSom(numero), arquivo);
        // every file of the table installed, written in another letter case
        for (int n = 1; n <= 7; ++n)
            Cria(prog() + "SONS/" + ArquivoDoSom(n).toUpper());
        // The files on disk are in capitals, such as SOMERRO.WAV, while the table says
        // somerro.wav. The path played must be the one on disk, or a file system that tells letter
        // case apart would not find it. For 0 and 8 nothing plays although all seven files exist.
        TocaSom(numero);
        if (arquivo.isEmpty())
            QVERIFY(falsos.sons.tocados.isEmpty());
        else
            QCOMPARE(falsos.sons.tocados, QStringList{prog() + "SONS/" + arquivo.toUpper()});
    }

    void somSemArquivoFicaEmSilencio() {
        teste::InstalaFalsos falsos;
        // Number 1 has a name in the table, but init left no SONS folder, so there is nothing to
        // play.
        TocaSom(1);
        QVERIFY(falsos.sons.tocados.isEmpty());
    }

    void arquivoDeAjuda_data() {
        QTest::addColumn<int>("contexto");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("0 sumário do próprio") << 0 << "Ajuda\\Contas.chm";
        QTest::newRow("25000 próprio") << 25000 << "Ajuda\\Contas.chm";
        // 30000 and 30001 are the two sides of the limit: up to the first the program's own file
        // answers, from the second the one about the system.
        QTest::newRow("30000 ainda o próprio") << 30000 << "Ajuda\\Contas.chm";
        QTest::newRow("30001 o do sistema") << 30001 << "Ajuda\\Sobre o Sistema.chm";
        QTest::newRow("31020 o do sistema") << 31020 << "Ajuda\\Sobre o Sistema.chm";
    }
    void arquivoDeAjuda() {
        QFETCH(int, contexto);
        QFETCH(QString, arquivo);
        teste::InstalaFalsos falsos;
        QCOMPARE(ArquivoAjuda(contexto), arquivo);
        Ajuda(contexto);
        QCOMPARE(falsos.ajuda.abertas.size(), 1);
        QCOMPARE(falsos.ajuda.abertas[0].second, contexto);
        // The name keeps its backslash in ArquivoAjuda and gets a slash when it is opened. No help
        // folder exists in either place here, so the path falls back to the program folder. The
        // context number goes through unchanged.
        QCOMPARE(falsos.ajuda.abertas[0].first, prog() + QString(arquivo).replace('\\', '/'));
    }

    void ajudaInstaladaNaPastaDeDados() {
        teste::InstalaFalsos falsos;
        // No .chm file is made: the folder with the file's name less its extension is what marks
        // the set as installed, though the path opened still ends in .chm.
        QDir().mkpath(dados() + "Ajuda/Contas");
        Ajuda(3001);
        // value(0) gives an empty pair when nothing was opened, so the comparison fails instead of
        // reading past the list.
        QCOMPARE(falsos.ajuda.abertas.value(0).first, dados() + "Ajuda/Contas.chm");
        // once the program folder has its own set, that one wins
        QDir().mkpath(prog() + "Ajuda/Contas");
        Ajuda(3001);
        QCOMPARE(falsos.ajuda.abertas.value(1).first, prog() + "Ajuda/Contas.chm");
    }

    void ajudaQueNaoAbreAvisa() {
        const Servicos anteriores = servicos();
        InstalaServicosReais();
        // The pointer is taken while the real services are installed and kept after the fakes
        // replace them. That way the real help code runs, but its message goes to the fake list
        // and no box blocks the test.
        ServicoAjuda* real = servicos().ajuda;
        teste::InstalaFalsos falsos; // the real help service's box goes to the fake
        // The set has an index but no page 3001, so the first call fails on the topic and the
        // second on the whole set. Both give the same message, hence two equal texts below.
        Cria(prog() + "Ajuda/Contas/index.html");
        real->abre(prog() + "Ajuda/Contas.chm", 3001);           // a topic the set lacks
        real->abre(prog() + "Ajuda/Sobre o Sistema.chm", 30020); // a set not installed
        QCOMPARE(falsos.mensagens.textos(), QStringList(2, "A Ajuda não abre ou tópico não existe"));
        QCOMPARE(falsos.mensagens.ultima().titulo, QString("Ajuda do Programa"));
        QCOMPARE(falsos.mensagens.ultima().estilo, int(vb::Exclamation | vb::OKOnly));
        instalaServicos(anteriores);
    }

    // A box shown in what's-this mode (the help of the field clicked did not open) ends the mode,
    // which would otherwise swallow every click on the box.
    void caixaNoModoOQueEIstoAtendeOMouse() {
        const Servicos anteriores = servicos();
        InstalaServicosReais();
        QWhatsThis::enterWhatsThisMode();
        // Starts at the failing value, so a handler that never reached the box cannot make the
        // test pass.
        bool noModo = true;
        QuandoCaixa([&noModo](QMessageBox* caixa) {
            QVERIFY(caixa);
            // Read before the click, since a click could itself end the mode and hide the fault
            // being tested.
            noModo = QWhatsThis::inWhatsThisMode();
            for (QAbstractButton* b : caixa->buttons())
                if (b->text() == QStringLiteral("Não")) QTest::mouseClick(b, Qt::LeftButton);
            // A box the click did not reach is closed here, so the test ends either way.
            QTimer::singleShot(0, caixa, [caixa] { caixa->done(0); });
        });
        const int resposta = MsgBox(QStringLiteral("A Ajuda não abre ou tópico não existe"),
                                    vb::YesNo | vb::Exclamation, QStringLiteral("Ajuda do Programa"));
        // The mode belongs to the whole application and would carry over into the tests that
        // follow.
        if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
        instalaServicos(anteriores);
        QVERIFY(!noModo);
        // The answer is the one of the button clicked, which shows that the mouse got through to
        // the box.
        QCOMPARE(resposta, int(vb::No));
    }

    // A box with a short text is still as wide as its title needs, so the window manager does not
    // cut the title; a long text widens it as before.
    void caixaLargaParaOTitulo_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("último registro") << "Último Registro"
                                         << "Excluindo o último Registro";
        QTest::newRow("data limite") << "Data Limite de Arquivamento"
                                     << "Data inválida";
        QTest::newRow("frequência") << "Freqüencia de Arquivamento"
                                    << "Ok";
        QTest::newRow("número do relatório") << "Número do relatório incorreto"
                                             << "Número";
        QTest::newRow("preencher campo") << "Preencher Campo ou Cancelar"
                                         << "Campo em branco.";
        // The clearest case: a title of 34 characters over a text of four, so the title has to set
        // the width.
        QTest::newRow("entregas") << "Entregas já realizadas desta ordem"
                                  << "Sim?";
    }
    void caixaLargaParaOTitulo() {
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        const Servicos anteriores = servicos();
        InstalaServicosReais();
        // Stays 0 if no box is found, which fails the comparison. The handler fills it while
        // MsgBox is still blocking, because the box is there to be measured just for that time.
        int largura = 0;
        QuandoCaixa([&](QMessageBox* caixa) {
            QVERIFY(caixa);
            largura = caixa->width();
            caixa->done(0);
        });
        MsgBox(texto, vb::OKOnly | vb::Information, titulo);
        // The earlier services go back before the checks, because a failed check returns from the
        // test at once.
        instalaServicos(anteriores);
        QVERIFY2(largura >= LarguraParaTitulo(titulo), qPrintable(QString::number(largura)));
        // The rule leaves room beyond the caption itself for the bar's buttons.
        QVERIFY(LarguraParaTitulo(titulo) > QFontMetrics(QApplication::font()).horizontalAdvance(titulo) + 100);
    }

    // A line that fits the screen stays one line: the date's format and an order list are not
    // broken where the text does not break them.
    void caixaNaoQuebraLinhaQueCabe() {
        const Servicos anteriores = servicos();
        InstalaServicosReais();
        const QString linha =
            QStringLiteral("\"31022009\" não é uma data válida. Digite a data no formato dd-mm-aaaa.");
        int reservada = 0;
        int larguraTexto = 0;
        QuandoCaixa([&](QMessageBox* caixa) {
            QVERIFY(caixa);
            // Measured on the text the box holds and in the box's font, not on linha, so a change
            // made to the text on its way in is counted.
            larguraTexto = QFontMetrics(caixa->font()).horizontalAdvance(caixa->text());
            // The width the box keeps for its text, beside the icon.
            auto* grade = qobject_cast<QGridLayout*>(caixa->layout());
            // The layout has no direct answer for the text's width, so the widest spacer in the
            // grid is taken for it. Without a grid the loop does not run and reservada stays 0,
            // which fails the check.
            for (int i = 0; grade && i < grade->count(); ++i)
                if (QSpacerItem* e = grade->itemAt(i)->spacerItem()) reservada = qMax(reservada, e->sizeHint().width());
            caixa->done(0);
        });
        MsgBox(linha, vb::OKOnly | vb::Exclamation, QStringLiteral("Data inválida"));
        instalaServicos(anteriores);
        // A line needs its full width only up to two thirds of the screen. On a screen 1920 wide
        // that is 1280: a line of 600 must get 600, one of 1500 at least 1280, and the rest may
        // wrap.
        const int tela = QGuiApplication::primaryScreen()->availableGeometry().width() * 2 / 3;
        QVERIFY2(reservada >= qMin(larguraTexto, tela),
                 qPrintable(QStringLiteral("%1 %2").arg(reservada).arg(larguraTexto)));
    }

    // Under X11 a box over the start-up picture is never painted: the picture goes first.
    void caixaNaCargaTiraAFiguraDeEntrada() {
        const Servicos anteriores = servicos();
        InstalaServicosReais();
        Entrada entrada(QStringLiteral("Controle Bancário"));
        entrada.show();
        // Both variables start at the failing answer, picture visible and picture as owner, so
        // they change only if the handler saw the box.
        bool figuraVisivel = true;
        QWidget* dono = &entrada;
        QuandoCaixa([&](QMessageBox* caixa) {
            QVERIFY(caixa);
            // Read while the box is up; after MsgBox returns it would no longer tell what stood
            // behind the box.
            figuraVisivel = entrada.isVisible();
            dono = caixa->parentWidget();
            caixa->done(0);
        });
        MsgBox(QStringLiteral("Existe erro no banco de dados."), vb::OKOnly,
               QStringLiteral("Erro no Arquivo de Dados"));
        instalaServicos(anteriores);
        QVERIFY(!figuraVisivel);
        // Hiding the picture is not enough: the box must not have the hidden window as its parent
        // either.
        QVERIFY(dono != &entrada);
    }

    // With no printer installed the pages go to PDF: the paper is A4, portrait.
    void papelSemImpressoraEA4() {
        const Servicos anteriores = servicos();
        InstalaServicosReais();
        const Impressoras& i = *servicos().impressoras;
        // Both answers are copied before the earlier services return, as the reference i belongs
        // to the real ones.
        const QSizeF papel = i.tamanhoPagina();
        const bool semImpressora = !i.existeAlguma();
        instalaServicos(anteriores);
        // With a printer the size may be that printer's own paper, so the fixed numbers below
        // would prove nothing.
        if (!semImpressora) QSKIP("this machine has a printer");
        // A4 is 210 by 297 mm. At 1440 units to the inch that is 210 / 25.4 * 1440 = 11905.5 and
        // 297 / 25.4 * 1440 = 16837.8, rounded here. The width being the smaller makes it
        // portrait.
        QCOMPARE(qRound(papel.width()), 11906);
        QCOMPARE(qRound(papel.height()), 16838);
    }

    void limitaCaracteres_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("depois");
        QTest::newRow("cabe") << "abc" << 3 << "de"
                              << "abcde";
        QTest::newRow("no fim, passa") << "abcd" << 4 << "xyz"
                                       << "abcdx";
        // With the limit at 5, XY after "ab" would give "abXYcd", six characters. The one too many
        // comes off the end of what was typed, so Y goes and the "cd" after the cursor stays.
        QTest::newRow("no meio, o que passa sai") << "abcd" << 2 << "XY"
                                                  << "abXcd";
    }
    void limitaCaracteres() {
        QFETCH(QString, antes);
        QFETCH(int, posicao);
        QFETCH(QString, digitado);
        QFETCH(QString, depois);
        QPlainTextEdit caixa;
        LimitaCaracteres(&caixa, 5);
        caixa.setPlainText(antes);
        // textCursor returns a copy, so the new position has no effect on the box until
        // setTextCursor hands it back.
        QTextCursor c = caixa.textCursor();
        c.setPosition(posicao);
        caixa.setTextCursor(c);
        caixa.insertPlainText(digitado);
        QCOMPARE(caixa.toPlainText(), depois);
    }

    // A .chm path stands for a folder of pages with the same name. Context 0 is its index.html and
    // another number is the page of that number. A page or set not on disk gives an empty text,
    // which the caller can tell from a path.
    void paginaDeAjuda() {
        Cria(prog() + "Ajuda/Sobre o Sistema/index.html");
        Cria(prog() + "Ajuda/Sobre o Sistema/30020.html");
        const QString chm = prog() + "Ajuda/Sobre o Sistema.chm";
        QCOMPARE(PaginaAjuda(chm, 0), prog() + "Ajuda/Sobre o Sistema/index.html");
        QCOMPARE(PaginaAjuda(chm, 30020), prog() + "Ajuda/Sobre o Sistema/30020.html");
        // The request differs from the disk in slashes and letter case, and the answer comes back
        // in the disk's spelling.
        QCOMPARE(PaginaAjuda(prog() + "ajuda\\sobre o sistema.CHM", 30020),
                 prog() + "Ajuda/Sobre o Sistema/30020.html");
        // The set is there but page 31020 was not made; in the next check the set itself is
        // absent.
        QVERIFY(PaginaAjuda(chm, 31020).isEmpty());
        QVERIFY(PaginaAjuda(prog() + "Ajuda/Rezove.chm", 0).isEmpty());
    }

    void modulos_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("executavel");
        // The order is the rule under test: module 1 is the first name and 10 the last, so the
        // index is the number less one. Moving a name changes which program a number starts.
        const char* nomes[] = {"Duvavoza", "Contas", "Quiroza", "Tesmira", "Vedididu",
                               "Produtos", "Deviro", "Rezove",  "Ordalim", "Duzerarivuza"};
        for (int i = 1; i <= 10; ++i)
            QTest::newRow(nomes[i - 1]) << i << QString(nomes[i - 1]);
        QTest::newRow("0 nenhum") << 0 << "";
        QTest::newRow("11 nenhum") << 11 << "";
        QTest::newRow("-1 nenhum") << -1 << "";
    }
    void modulos() {
        QFETCH(int, numero);
        QFETCH(QString, executavel);
        teste::InstalaFalsos falsos;
        programa().ModuloEscolhido = numero;
        IniciaModulo(programa().ModuloEscolhido);
        // IniciaModulo takes the variable by reference and sets it back to 0, for numbers outside
        // the table too, so one choice does not start a program twice.
        QCOMPARE(programa().ModuloEscolhido, 0);
        if (executavel.isEmpty()) {
            QVERIFY(falsos.programas.iniciados.isEmpty());
        } else {
            QCOMPARE(falsos.programas.iniciados.size(), 1);
            QCOMPARE(falsos.programas.iniciados[0].first, prog() + executavel);
            QVERIFY(falsos.programas.iniciados[0].second.isEmpty());
        }
        // A number with no program is simply ignored, not reported as an error.
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    void moduloQueNaoIniciaEAvisado() {
        teste::InstalaFalsos falsos;
        // Makes the fake report that the program did not start. The number is still cleared, and
        // the message names the program found for 3.
        falsos.programas.resultado = false;
        int numero = 3;
        IniciaModulo(numero);
        QCOMPARE(numero, 0);
        QCOMPARE(falsos.mensagens.textos(), QStringList{"Não foi possível iniciar o programa Quiroza."});
    }

    void email() {
        teste::InstalaFalsos falsos;
        EnviaEmail();
        // The subject is percent-encoded as UTF-8: a space becomes %20 and the accented o the two
        // bytes %C3%B3.
        QCOMPARE(falsos.programas.urls,
                 QStringList{"mailto:suporte@lumetra.com.br?Subject=M%C3%B3dulo%20Livro%20Caixa"});
        // the address is a setting of the installation; what it holds cannot add headers
        falsos.configuracoes.valores["Lumetra/Suporte/Email"] = "ajuda@fabrica.com.br?bcc=x@y.com";
        programa().identidade.assuntoEmail = "Módulo Duvavoza Clientes/Fornec.";
        EnviaEmail();
        // In the address the ? and = turn into %3F and %3D, so the one real ? is that of the
        // subject and the bcc text stays part of the address. The slash in the subject becomes
        // %2F.
        QCOMPARE(
            falsos.programas.urls.value(1),
            QString("mailto:ajuda@fabrica.com.br%3Fbcc%3Dx@y.com?Subject=M%C3%B3dulo%20Duvavoza%20Clientes%2FFornec."));
    }

    void ordenaArquivos() {
        // The names start with year and month, so order by path is order by date: 200812 twice,
        // 200901, 200903. The blank entry keeps index 0, and the checks start at 1. The two 200812
        // entries differ just in existe, which shows whether the sort keeps equal paths in their
        // given order.
        QList<ArquivoMensal> lista{{},
                                   {"/d/Arquivo Morto/200903morto.mdb", true},
                                   {"/d/Arquivo Morto/200812morto.mdb", false},
                                   {"/d/Arquivo Morto/200901morto.mdb", true},
                                   {"/d/Arquivo Morto/200812morto.mdb", true}};
        OrdenaArquivos(lista);
        QCOMPARE(lista.size(), 5);
        QCOMPARE(lista[1].caminho, QString("/d/Arquivo Morto/200812morto.mdb"));
        QCOMPARE(lista[1].existe, false); // equal paths keep their order
        QCOMPARE(lista[2].caminho, QString("/d/Arquivo Morto/200812morto.mdb"));
        QCOMPARE(lista[2].existe, true);
        QCOMPARE(lista[3].caminho, QString("/d/Arquivo Morto/200901morto.mdb"));
        QCOMPARE(lista[4].caminho, QString("/d/Arquivo Morto/200903morto.mdb"));
        QCOMPARE(lista[4].existe, true);
    }

    void textoDaCaixa() {
        // A carriage return followed by a line feed is one break, not two, and a carriage return
        // alone counts as a break too.
        QCOMPARE(TextoParaTela("a\rb\r\nc\nd"), QString("a\nb\nc\nd"));
        // A hyphen inside a word or a number is no place to break the line; a minus sign stays.
        const QChar h(0x2011);
        // The hyphens of dd-mm-aaaa and PAA-0002 have a letter or digit on both sides and become
        // U+2011, at which a line does not break. Those of "-5" and "- isto" follow a space and
        // are kept.
        QCOMPARE(TextoParaTela("no formato dd-mm-aaaa. PAA-0002, -5 e - isto"),
                 QString("no formato dd") + h + "mm" + h + "aaaa. PAA" + h + "0002, -5 e - isto");
    }

    // Every dialog is as wide as the message boxes' rule asks for its title, when it shows and when
    // its title changes: a fixed one grows and its placed controls stay centred, one with a layout
    // takes the width as its least; one wide enough is left as it is.
    void dialogoLargoParaOTitulo_data() {
        QTest::addColumn<bool>("comLayout");
        QTest::addColumn<bool>("fixo");
        QTest::addColumn<int>("largura");
        QTest::addColumn<bool>("trocaTitulo");
        QTest::newRow("fixo sem layout") << false << true << 120 << false;
        QTest::newRow("fixo com layout") << true << true << 120 << false;
        QTest::newRow("livre com layout") << true << false << 120 << false;
        QTest::newRow("titulo trocado depois de mostrar") << false << true << 120 << true;
        // The width needed depends on the font, so the test does not trust the row's name: it
        // compares 900 with the computed minimum and picks the checks from that.
        QTest::newRow("ja largo") << false << true << 900 << false;
    }
    void dialogoLargoParaOTitulo() {
        QFETCH(bool, comLayout);
        QFETCH(bool, fixo);
        QFETCH(int, largura);
        QFETCH(bool, trocaTitulo);
        InstalaLarguraDosDialogos();
        const QString titulo = QStringLiteral("Assistente para Determinação de um Traço de Concreto");
        QDialog d;
        // With trocaTitulo the dialog is shown under a short title first, so the growth has to
        // come from the change of title and not from the showing.
        d.setWindowTitle(trocaTitulo ? QStringLiteral("Curto") : titulo);
        auto* botao = new QPushButton(QStringLiteral("OK"), &d);
        if (comLayout)
            (new QVBoxLayout(&d))->addWidget(botao);
        else
            botao->setGeometry(10, 10, 80, 24);
        if (fixo)
            d.setFixedSize(largura, 60);
        else
            d.resize(largura, 60);
        d.show();
        if (trocaTitulo) d.setWindowTitle(titulo);
        const int minimo = LarguraParaTitulo(titulo);
        QVERIFY2(d.width() >= qMin(minimo, 9999), qPrintable(QString::number(d.width())));
        // A dialog already wide enough keeps both its width and the place of its button.
        if (largura >= minimo) {
            QCOMPARE(d.width(), largura);
            QCOMPARE(botao->x(), 10);
            return;
        }
        QCOMPARE(d.width(), minimo);
        // A fixed dialog has its maximum equal to its width, so the maximum must rise with it or
        // the dialog could not grow. It ends up fixed at the new width.
        if (fixo) QCOMPARE(d.maximumWidth(), minimo);
        // A placed control moves by half of the growth. With a minimum of 500, a dialog of 120
        // grows by 380 and the button goes from 10 to 10 + 190 = 200.
        if (!comLayout) QCOMPARE(botao->x(), 10 + (minimo - largura) / 2);
        // Shown again, nothing moves further.
        d.hide();
        // The second showing finds the dialog at its minimum width, so the growth is zero;
        // shifting by the original difference again would push the button off centre.
        d.show();
        if (!comLayout) QCOMPARE(botao->x(), 10 + (minimo - largura) / 2);
    }

    void mostraStatus() {
        BarraStatus barra;
        barra.adicionaPaineisPadrao();
        // MostraStatus takes no bar as argument and writes to the one registered here, so this
        // must come before it.
        DefineBarraStatus(&barra);
        MostraStatus("Grava o registro");
        QCOMPARE(barra.texto(1), QString("Grava o registro"));
        // An empty text does not blank panel 1 but brings back its standing message.
        MostraStatus({});
        QCOMPARE(barra.texto(1), QString("Barra de Informações - Pressione <F1> para ajuda"));
        QCOMPARE(barra.texto(4), QString("Usuário: "));
        // The bar is local to this test, so the registration is cleared before it is destroyed and
        // later calls do not reach a dead object.
        DefineBarraStatus(nullptr);
    }

    void selecionaTexto_data() {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<bool>("classeDoPrograma");
        QTest::addColumn<bool>("selecionado");
        // Selection needs both conditions, a record being edited and a field class on the
        // program's list; each of the other rows drops one of them.
        QTest::newRow("inserindo, classe do programa") << true << true << true;
        QTest::newRow("só vendo") << false << true << false;
        QTest::newRow("inserindo, classe de fora") << true << false << false;
    }
    void selecionaTexto() {
        QFETCH(bool, editando);
        QFETCH(bool, classeDoPrograma);
        QFETCH(bool, selecionado);
        QWidget janela;
        auto* campo = new QLineEdit("Rua das Flores", &janela);
        new QLineEdit(&janela);
        janela.show();
        // Keyboard focus takes effect only in an active window, and SelecionaTexto gets no field
        // as argument, so it depends on that focus.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        campo->setFocus();
        // Clears what taking the focus may have selected, so a selection found below was made by
        // SelecionaTexto.
        campo->deselect();
        programa().EstaInserindo = editando;
        // The QLineEdit counts as TextBox, so a list holding just TDBMask leaves it out.
        DefineClassesSelecao(classeDoPrograma ? QList<ClasseCampo>{ClasseCampo::TextBox}
                                              : QList<ClasseCampo>{ClasseCampo::TDBMask});
        SelecionaTexto();
        QCOMPARE(campo->selectedText(), selecionado ? QString("Rua das Flores") : QString());
        // The class list is global and init does not reset it, so it is emptied here.
        DefineClassesSelecao({});
        programa().EstaInserindo = false;
    }

    void enterPassaAoProximo() {
        QWidget janela;
        auto* layout = new QVBoxLayout(&janela);
        // The fields are created in the order in which the focus should pass, since Qt's default
        // tab order follows creation.
        auto* nome = new QLineEdit(&janela);
        auto* cidade = new QLineEdit(&janela);
        auto* ativo = new QCheckBox("Ativo", &janela);
        auto* botao = new QPushButton("OK", &janela);
        layout->addWidget(nome);
        layout->addWidget(cidade);
        layout->addWidget(ativo);
        layout->addWidget(botao);
        TeclaEnter::instala(&janela);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        nome->setFocus();
        QTest::keyClick(nome, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), cidade);
        // The keypad's Enter is a different key code from Return and must move the focus in the
        // same way.
        QTest::keyClick(cidade, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), ativo);
        // A check box moves on like a field: Enter never ticks it.
        QSignalSpy marcado(ativo, &QCheckBox::toggled);
        QTest::keyClick(ativo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), botao);
        // Gives the event loop time for a tick that would arrive late. The signal count is checked
        // along with the state because two toggles would leave the box unticked.
        QTest::qWait(50);
        QVERIFY(!ativo->isChecked());
        QCOMPARE(marcado.count(), 0);
        QSignalSpy clicado(botao, &QPushButton::clicked);
        QTest::keyClick(botao, Qt::Key_Return);
        // On a button Enter clicks instead of moving on. wait() looks for a signal that comes
        // after it starts, so the click is expected through the event loop, not during keyClick.
        QVERIFY(clicado.wait());
    }
};

QTEST_MAIN(TstServicos)
#include "tst_servicos.moc"
