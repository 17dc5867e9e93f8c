// The defaults dialog of a new mix: its entries' key filter, the buttons and their question, the
// checks of labour and losses, the Enter order, help, the archive state and the save of the row.
#include "core/BancoDados.h"
#include "core/Estado.h"
#include "core/Massas.h"
#include "core/Sons.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include "ui/Abas.h"
#include "ui/FormMass.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

using namespace comum;
using namespace comum::teste;
using namespace tracos;

namespace {

// The saved row as one text, so a test sees at once what changed.
QString Linha(BancoDados& b) {
    // The thirteen columns come in a fixed order that the expected texts follow: entries 0 to 8,
    // then TipoDosagem, FormaDaBrita, UsoConcreto and Classe. Adding a column means changing the
    // loop's bound and each expected row.
    QSqlQuery q = b.consulta("SELECT MassaCimentoEsp, MassaCimentoApa, MassaMiudoEsp, MassaMiudoApa, MassaGraudoEsp, "
                             "MassaGraudoApa, UmidadeMiudo, MaodeObra, Perda, TipoDosagem, FormaDaBrita, "
                             "UsoConcreto, Classe FROM Massas");
    QStringList l;
    while (q.next()) {
        // Null is spelled out so that it stands apart from an empty text; linhaComNulos depends on
        // the difference.
        QStringList c;
        for (int i = 0; i < 13; ++i)
            c << (q.value(i).isNull() ? QStringLiteral("Null") : q.value(i).toString());
        l << c.join('|');
    }
    return l.join('\n');
}

// Only the file names are compared, as the folder belongs to the test's own data.
QStringList Tocados(const SonsFalsos& sons) {
    QStringList l;
    for (const QString& s : sons.tocados)
        l << QFileInfo(s).fileName();
    return l;
}

// The row a fresh test database starts with, in Linha's column order; a test that expects no write
// compares with it.
const QString LinhaEmBranco = "3,10|1,43|2,61|1,20|2,72|1,38|6|20|5|2|1|0|32";

} // namespace

// Each test gets its own fakes, database and state from init; the dialog tests then open a dialog
// with abre and drive it by index. Entries 0 to 6 are on tab 0, entries 7 (labour) and 8 (losses)
// on tab 2. Button 0 saves, 1 cancels, 2 restores the defaults after a question and 3 opens help.
// Linha reads the row straight from the database, apart from what the dialog shows.
class TstFormMass : public QObject {
    Q_OBJECT

    std::unique_ptr<InstalaFalsos> falsos;
    std::unique_ptr<PastaDadosTeste> dados;
    BancoDados* banco = nullptr;

    // A dialog on the blank database, shown and active as the editor shows it.
    std::unique_ptr<FormMass> abre() {
        auto f = std::make_unique<FormMass>(nullptr);
        f->show();
        f->activateWindow();
        // A void lambda holds QVERIFY, whose bare return would not compile in a function that
        // returns a pointer. A failed wait is recorded and abre goes on.
        [&] { QVERIFY(QTest::qWaitForWindowActive(f.get())); }();
        return f;
    }
    // Types through key events, so the key filter runs, which setText would pass by. The clear
    // comes first, or the keys would be added to the loaded text.
    void digita(QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, texto);
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() {
        falsos = std::make_unique<InstalaFalsos>();
        dados = std::make_unique<PastaDadosTeste>();
        banco = &dados->usaNoPrograma();
        estado().Reinicia();
        // The sounds play only when their files are there.
        for (int som : {6, 7}) {
            // An empty file is enough. open does not create folders, so Sons must already exist in
            // the test's data.
            QFile arquivo(dados->pasta() + "Sons/" + ArquivoDoSom(som));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
    }
    void cleanup() {
        dados.reset();
        falsos.reset();
    }

    void carregaALinha() {
        auto f = abre();
        const QStringList esperadas{"3,10", "1,43", "2,61", "1,20", "2,72", "1,38", "6", "20", "5"};
        for (int i = 0; i < 9; ++i)
            QCOMPARE(f->TextoEntrada(i), esperadas[i]);
        QCOMPARE(f->TipoDosagem(), 2);
        QCOMPARE(f->FormaDaBrita(), 1);
        QCOMPARE(f->UsoConcreto(), 0);
        QCOMPARE(f->Classe(), QString("32"));
        QCOMPARE(f->Abas()->Atual(), 0);
        QCOMPARE(f->focusWidget(), f->Entrada(0));
    }

    void filtroDeTeclas_data() {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        // Points and commas share one rule: the first of either is kept as a comma and a later one
        // is dropped, so "1.2.3" gives "1,23".
        QTest::newRow("ponto vira vírgula") << 0 << "3.15"
                                            << "3,15";
        QTest::newRow("segunda vírgula recusada") << 2 << "3,1,5"
                                                  << "3,15";
        QTest::newRow("segundo ponto recusado") << 4 << "1.2.3"
                                                << "1,23";
        // The limit is on typing: seven digits leave six. A longer text can still come in by
        // setText, as numerosRecusados does.
        QTest::newRow("no máximo 6 caracteres") << 1 << "1234567"
                                                << "123456";
        // The filter does not stop letters; for labour and losses the check at the save does.
        QTest::newRow("letras passam como digitadas") << 6 << "ab"
                                                      << "ab";
        QTest::newRow("mão-de-obra também") << 7 << "2.5"
                                            << "2,5";
        QTest::newRow("perdas também") << 8 << "1,,5"
                                       << "1,5";
    }
    void filtroDeTeclas() {
        QFETCH(int, entrada);
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        auto f = abre();
        // The entry's tab is brought up first because a widget on a hidden page is not given the
        // focus.
        f->Abas()->DefineAtual(entrada < 7 ? 0 : 2);
        digita(f->Entrada(entrada), teclas);
        QCOMPARE(f->TextoEntrada(entrada), texto);
    }

    // A selected text is replaced by the key, so a full entry still takes a new value.
    void entradaCheiaSelecionada() {
        auto f = abre();
        digita(f->Entrada(0), "123456");
        f->Entrada(0)->selectAll();
        QTest::keyClicks(f->Entrada(0), "9");
        QCOMPARE(f->TextoEntrada(0), QString("9"));
    }

    void padrao_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("muda");
        QTest::newRow("Não muda nada") << int(vb::No) << false;
        QTest::newRow("Sim volta aos padrões") << int(vb::Yes) << true;
    }
    void padrao() {
        QFETCH(int, resposta);
        QFETCH(bool, muda);
        auto f = abre();
        // Two entries, both option groups, the use and the class are moved off their starting
        // values, so a kept value and a restored one can be told apart.
        digita(f->Entrada(0), "9,99");
        digita(f->Entrada(7), "30");
        f->OpcaoDosagem(0)->setChecked(true);
        f->OpcaoForma(2)->setChecked(true);
        f->OpcaoUso(3)->setChecked(true);
        f->ListaClasse()->setCurrentText("ARI");
        // Queued before the click, because the fake message box hands it back in place of the
        // user's choice.
        falsos->mensagens.respostas << resposta;
        QTest::mouseClick(f->Botao(2), Qt::LeftButton);

        QCOMPARE(falsos->mensagens.mostradas.size(), 1);
        const MensagemMostrada& m = falsos->mensagens.ultima();
        QCOMPARE(m.texto, QString("Deseja que todos os dados\rretornem valores iniciais?"));
        QCOMPARE(m.titulo, QString("Voltar aos valores padrões"));
        QCOMPARE(m.estilo, vb::YesNo | vb::Question);
        // The defaults are written with points while the stored row has commas, so "3.10" can only
        // come from the button and "3,10" only from the row.
        const QStringList padroes{"3.10", "1.43", "2.61", "1.20", "2.72", "1.38", "6", "20", "5"};
        QCOMPARE(f->TextoEntrada(0), muda ? padroes[0] : QString("9,99"));
        QCOMPARE(f->TextoEntrada(7), muda ? padroes[7] : QString("30"));
        if (muda)
            for (int i = 0; i < 9; ++i)
                QCOMPARE(f->TextoEntrada(i), padroes[i]);
        QCOMPARE(f->TipoDosagem(), muda ? 2 : 0);
        QCOMPARE(f->FormaDaBrita(), muda ? 1 : 2);
        // Use and class are kept; the row waits for "&OK".
        QCOMPARE(f->UsoConcreto(), 3);
        QCOMPARE(f->Classe(), QString("ARI"));
        QCOMPARE(Linha(*banco), LinhaEmBranco);
        QVERIFY(f->isVisible());
    }

    void okGravaALinha() {
        auto f = abre();
        digita(f->Entrada(0), "3.05");
        digita(f->Entrada(6), "4,5");
        f->Abas()->DefineAtual(2);
        digita(f->Entrada(7), "22,5");
        digita(f->Entrada(8), "3");
        f->OpcaoDosagem(0)->setChecked(true);
        f->OpcaoForma(2)->setChecked(true);
        f->OpcaoUso(1)->setChecked(true);
        f->ListaClasse()->setCurrentText("ARI");
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);

        QVERIFY(!f->isVisible());
        // The typed "3.05" became "3,05" in the key filter and is stored as text. Labour is a
        // number column: "22,5" is stored as 22.5 and read back with a point.
        QCOMPARE(Linha(*banco), QString("3,05|1,43|2,61|1,20|2,72|1,38|4,5|22.5|3|0|2|1|ARI"));
        QVERIFY(falsos->mensagens.mostradas.isEmpty());
        // One sound in the whole test, although the tab was also changed through DefineAtual.
        QCOMPARE(Tocados(falsos->sons), QStringList{ArquivoDoSom(7)});
        // What others read afterwards is the saved row.
        QCOMPARE(f->TextoEntrada(7), QString("22,5"));
        QCOMPARE(f->UsoConcreto(), 1);
    }

    // Labour and losses are number columns, and a pasted text may not fit its column: such a
    // value is refused, nothing is saved and the text stays for the user to mend.
    void numerosRecusados_data() {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("aba");
        QTest::newRow("mão-de-obra em letras") << 7 << "vinte"
                                               << "A mão-de-obra (horas homem por m3) tem que ser um número." << 2;
        QTest::newRow("mão-de-obra vazia") << 7 << ""
                                           << "A mão-de-obra (horas homem por m3) tem que ser um número." << 2;
        // The whole text must be a number; "5a" is not read as 5.
        QTest::newRow("perda com letra no fim") << 8 << "5a"
                                                << "A perda do concreto (%) tem que ser um número." << 2;
        QTest::newRow("perda só vírgula") << 8 << ","
                                          << "A perda do concreto (%) tem que ser um número." << 2;
        // Nine characters, one more than the eight allowed. Typing stops at six, so only a text
        // set in one go gets this far.
        QTest::newRow("massa colada longa") << 3 << "1,2000000"
                                            << "Este valor tem mais de 8 caracteres." << 0;
        QTest::newRow("umidade colada longa") << 6 << "123456789"
                                              << "Este valor tem mais de 8 caracteres." << 0;
    }
    void numerosRecusados() {
        QFETCH(int, entrada);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(int, aba);
        auto f = abre();
        digita(f->Entrada(0), "9");
        // Tab 1 holds none of the refused entries, so the tab found afterwards, 0 or 2, must have
        // been opened by the dialog itself.
        f->Abas()->DefineAtual(1);
        f->Entrada(entrada)->setText(texto);
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);

        QCOMPARE(falsos->mensagens.textos(), QStringList{mensagem});
        QCOMPARE(falsos->mensagens.ultima().titulo, QString("Valor Inválido"));
        QVERIFY(f->isVisible());
        QCOMPARE(f->Abas()->Atual(), aba);
        QCOMPARE(f->focusWidget(), f->Entrada(entrada));
        QCOMPARE(f->TextoEntrada(entrada), texto);
        QCOMPARE(f->TextoEntrada(0), QString("9"));
        QCOMPARE(Linha(*banco), LinhaEmBranco);
    }

    void cancelarDescarta() {
        auto f = abre();
        falsos->mensagens.respostas << vb::Yes;
        QTest::mouseClick(f->Botao(2), Qt::LeftButton); // "&Padrão": options 2 and 1, entries with points
        // Changes the row behind the open dialog. The options 0 and 2 seen later can then come
        // only from reading the row again at the cancel or the new show, not from values kept
        // since the opening.
        banco->executa("UPDATE Massas SET TipoDosagem = 0, FormaDaBrita = 2");
        digita(f->Entrada(3), "7");
        QTest::mouseClick(f->Botao(1), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->TextoEntrada(0), QString("3,10"));
        QCOMPARE(f->TextoEntrada(3), QString("1,20"));
        f->show();
        QCOMPARE(f->TipoDosagem(), 0);
        QCOMPARE(f->FormaDaBrita(), 2);
        QCOMPARE(Linha(*banco), QString("3,10|1,43|2,61|1,20|2,72|1,38|6|20|5|0|2|0|32"));
    }

    void escCancela() {
        auto f = abre();
        digita(f->Entrada(2), "9");
        // Esc closes this dialog even from inside an entry, where the consistency limits dialog
        // ignores it.
        QTest::keyClick(f->Entrada(2), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->TextoEntrada(2), QString("2,61"));
        QCOMPARE(Linha(*banco), LinhaEmBranco);
    }

    void ajudaPorAba_data() {
        QTest::addColumn<int>("aba");
        QTest::addColumn<bool>("f1");
        for (int aba = 0; aba < 3; ++aba) {
            QTest::addRow("botão na aba %d", aba) << aba << false;
            QTest::addRow("F1 na aba %d", aba) << aba << true;
        }
    }
    void ajudaPorAba() {
        QFETCH(int, aba);
        QFETCH(bool, f1);
        auto f = abre();
        f->Abas()->DefineAtual(aba);
        // F1 is sent to the focused widget, as the keyboard would, or to the dialog itself when
        // nothing has the focus.
        if (f1)
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : f.get(), Qt::Key_F1);
        else
            QTest::mouseClick(f->Botao(3), Qt::LeftButton);
        QCOMPARE(falsos->ajuda.abertas.size(), 1);
        // The topic follows the tab: 1001, 1002 and 1003 for tabs 0, 1 and 2.
        QCOMPARE(falsos->ajuda.abertas.first().second, 1001 + aba);
        QVERIFY(f->isVisible());
    }

    void enterSegueAOrdem() {
        auto f = abre();
        const auto enter = [&](QWidget* w) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            return f->focusWidget();
        };
        QCOMPARE(enter(f->Entrada(0)), f->Entrada(1));
        QCOMPARE(enter(f->Entrada(5)), f->Entrada(6));
        // Last entry of tab 0: Enter must also open tab 1, or the option could not take the focus.
        QCOMPARE(enter(f->Entrada(6)), f->OpcaoDosagem(0));
        QCOMPARE(f->Abas()->Atual(), 1);
        QCOMPARE(enter(f->OpcaoDosagem(2)), f->OpcaoForma(0));
        QCOMPARE(enter(f->OpcaoForma(2)), static_cast<QWidget*>(f->ListaClasse()));
        QCOMPARE(enter(f->ListaClasse()), f->OpcaoUso(0));
        QCOMPARE(f->Abas()->Atual(), 2);
        QCOMPARE(enter(f->OpcaoUso(3)), f->Entrada(7));
        QCOMPARE(enter(f->Entrada(7)), f->Entrada(8));
        // Enter only moves the focus onto button 0 and does not press it, so the dialog is still
        // open.
        QCOMPARE(enter(f->Entrada(8)), f->Botao(0));
        QVERIFY(f->isVisible());
        // Enter on a button presses it.
        QCOMPARE(enter(f->Botao(1)), f->Botao(1));
        QTRY_VERIFY(!f->isVisible());
    }

    void arquivoMortoNaoGrava() {
        estado().MortoCarregado = true;
        auto f = abre();
        QVERIFY(!f->Botao(0)->isEnabled());
        QVERIFY(!f->Botao(2)->isEnabled());
        QVERIFY(f->Botao(1)->isEnabled());
        QVERIFY(f->Botao(3)->isEnabled());
        digita(f->Entrada(0), "9");
        QTest::keyClick(f->Entrada(0), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Botao(0)->isEnabled()); // the reload keeps it so
        QCOMPARE(Linha(*banco), LinhaEmBranco);
    }

    void somAoPassarNosBotoes() {
        auto f = abre();
        // Drops any sounds from the opening, so that the indices below count from the first hover.
        falsos->sons.tocados.clear();
        QEvent entra(QEvent::Enter);
        QApplication::sendEvent(f->Botao(0), &entra);
        QApplication::sendEvent(f->Botao(0), &entra); // the same button again: silent
        QApplication::sendEvent(f->Botao(3), &entra);
        QCOMPARE(Tocados(falsos->sons), QStringList({ArquivoDoSom(6), ArquivoDoSom(6)}));
        // A click on the tab itself plays sound 7. value(2) gives an empty text when no third
        // sound came, so the comparison fails and does not read past the list's end.
        QTest::mouseClick(f->Abas()->tabBar(), Qt::LeftButton, {}, f->Abas()->tabBar()->tabRect(1).center());
        QCOMPARE(Tocados(falsos->sons).value(2), ArquivoDoSom(7));
    }

    // A failed write keeps the dialog open with everything typed.
    void falhaAoGravar() {
        auto f = abre();
        digita(f->Entrada(0), "3,3");
        banco->executa("CREATE TRIGGER nega BEFORE UPDATE ON Massas BEGIN SELECT RAISE(ABORT, 'negado'); END");
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);
        QVERIFY(f->isVisible());
        QCOMPARE(f->TextoEntrada(0), QString("3,3"));
        QCOMPARE(falsos->mensagens.mostradas.size(), 1);
        QCOMPARE(falsos->mensagens.ultima().titulo, QString("Tratamento de Erros"));
        QCOMPARE(Linha(*banco), LinhaEmBranco);
    }

    // A row with Null columns shows empty entries and no option; saving keeps the Null indices.
    void linhaComNulos() {
        banco->executa("UPDATE Massas SET MassaCimentoEsp = NULL, MaodeObra = NULL, TipoDosagem = NULL, Classe = NULL");
        auto f = abre();
        QCOMPARE(f->TextoEntrada(0), QString());
        QCOMPARE(f->TextoEntrada(7), QString());
        QCOMPARE(f->TipoDosagem(), -1);
        // A Null labour shows as an empty entry, which the save would refuse as no number, so it
        // is filled in first.
        f->Entrada(7)->setText("18");
        QTest::mouseClick(f->Botao(0), Qt::LeftButton);
        QVERIFY(!f->isVisible());
        // The Null mass and class are saved as empty texts, while the Null TipoDosagem, shown as
        // -1, goes back as Null.
        QCOMPARE(Linha(*banco), QString("|1,43|2,61|1,20|2,72|1,38|6|18|5|Null|1|0|"));
    }

    // The class is picked only: a stored class in other letters or with blanks shows as its entry,
    // one the list lacks as none; no text can be typed in.
    void classeSoDeEscolha_data() {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("outra caixa e brancos") << " ari "
                                               << "ARI";
        QTest::newRow("fora da lista") << "o 25"
                                       << "";
    }
    void classeSoDeEscolha() {
        QFETCH(QString, guardada);
        QFETCH(QString, mostrada);
        banco->executa("UPDATE Massas SET Classe = ?", {guardada});
        auto f = abre();
        QCOMPARE(f->Classe(), mostrada);
        QVERIFY(!f->ListaClasse()->isEditable());
    }

    void gravandoSobQueda() {
        Massas m;
        // Every value set here differs from the starting row, so the old row and the new one
        // differ in all thirteen columns.
        m.Entradas = {"3,05", "1,40", "2,60", "1,25", "2,70", "1,35", "4", "22,5", "3"};
        m.TipoDosagem = 0;
        m.FormaDaBrita = 2;
        m.UsoConcreto = 3;
        m.Classe = "ARI";
        const auto r = VerificaQueda([](BancoDados&) {}, [m](BancoDados& b) { GravandoMassas(b, m); }, {"Massas"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_MAIN(TstFormMass)
#include "tst_form_mass.moc"
