// The mix wizard: its opening, the page flow with the button states, the checks after a step
// forward (name and strength thresholds at their edges), the masses check, the sand-share pick kept
// per use, "&Concluir" end to end and its refusal without a cement bag, and the ways out.
#include "core/BancoDados.h"
#include "core/Estado.h"
#include "core/Trabalho.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/Mago.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace tracos;

namespace {

// A wizard over a fresh data folder (the blank database: defaults 3,10 1,43 2,61 1,20 2,72 1,38,
// moisture 6, by volume without control, cubic gravel, ordinary use, class 32, 50 kg cement bags).
struct Assistente {
    // Members are built in this order and destroyed in reverse. The recorders for messages and
    // sounds and the data folder therefore exist before the wizard does and outlive it.
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    // Bound to what usaNoPrograma() returns, so dados has to be declared above it.
    comum::BancoDados& banco;
    std::unique_ptr<Mago> mago;

    // The order matters: the database is in place and the working state reset before prepara runs,
    // and prepara runs before the wizard is built and shown. Rows it changes are thus seen by the
    // opening. With no callback the std::function is empty and is skipped.
    explicit Assistente(const std::function<void(comum::BancoDados&)>& prepara = {}) : banco(dados.usaNoPrograma()) {
        estado().Reinicia();
        if (prepara) prepara(banco);
        mago = std::make_unique<Mago>(nullptr);
        mago->show();
    }
    // Hides the wizard while the database and the recorders still exist, since the members are
    // destroyed only after this body.
    ~Assistente() { mago->hide(); }

    Mago& m() { return *mago; }
    QStringList mensagens() const { return falsos.mensagens.textos(); }
    // The three helpers use click(), which does nothing on a disabled button, so a test cannot
    // force a move the wizard forbids.
    void avanca() { m().BotaoAssiste(1)->click(); }
    void volta() { m().BotaoAssiste(0)->click(); }
    void conclui() { m().BotaoAssiste(2)->click(); }
    // Gives a name first, because a blank one would be refused, then takes four steps from page 0
    // to page 4. The strength is used as the test left it.
    void ateMassas() {
        m().NomeTraco()->setEditText(QStringLiteral("Mourão para Cerca"));
        for (int i = 0; i < 4; ++i)
            avanca();
    }
    // The page shown, or -1 when not exactly one of pages 0 to 5 is shown.
    int paginaVisivel() {
        // Reads isHidden() rather than isVisible(), so the answer depends on each panel's own
        // state and not on whether the window itself is on screen.
        int pagina = -1;
        for (int i = 0; i < 6; ++i) {
            if (m().Painel(i)->isHidden()) continue;
            if (pagina >= 0) return -1;
            pagina = i;
        }
        return pagina;
    }
    // Packs the first three buttons into one string, "+" for enabled and "-" for disabled before
    // each caption, so one comparison covers state and text. Button 3, the cancel button, is left
    // out.
    QString botoes() {
        QStringList b;
        for (int i = 0; i < 3; ++i)
            b << (m().BotaoAssiste(i)->isEnabled() ? "+" : "-") + m().BotaoAssiste(i)->text();
        return b.join(QLatin1Char('|'));
    }
};

// Read as: back disabled, forward enabled, conclude disabled.
const QString Pagina0 = QStringLiteral("-< &Voltar|+&Avançar >|-&Concluir");
const QString Meio = QStringLiteral("+< &Voltar|+&Avançar >|-&Concluir");
const QString Pagina4 = QStringLiteral("+< &Voltar|-&Avançar >|+&Concluir");
// On the result page buttons 1 and 2 take new captions and jobs. Button 2 concludes on page 4 but
// copies the mix on page 5, so a second conclui() does something else.
const QString Pagina5 = QStringLiteral("+< &Voltar|+Im&primir|+Copiar Traço");

} // namespace

// Each slot is run as a test of its own, and a slot ending in _data supplies the rows for the slot
// of the same name. The working values behind estado() are shared by the whole process, which is
// why the fixture resets them.
class TestMago : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void abertura() {
        Assistente a([](comum::BancoDados& b) {
            // A repeated name, an accented one and, below, a NULL one: the list must come out
            // without duplicates, without an entry for NULL, and sorted.
            for (const char* nome : {"Viga", "Bloco", "Viga", "Ângulo", "Anel"})
                b.executa(QStringLiteral("INSERT INTO Deviro (NomeTraco) VALUES (?)"), {QString::fromUtf8(nome)});
            b.executa(QStringLiteral("INSERT INTO Deviro (NomeTraco) VALUES (NULL)"));
        });
        Mago& m = a.m();
        QCOMPARE(a.paginaVisivel(), 0);
        QCOMPARE(m.PaginaAtual, 0);
        QCOMPARE(a.botoes(), Pagina0);
        QCOMPARE(m.Titulo(0)->text(), QStringLiteral("Dosagem do Concreto"));
        QVERIFY(m.Conteudo(0)->text().endsWith(QStringLiteral("Digite o nome do traço, e a resistência desejada.")));
        QCOMPARE(m.Resistencia()->text(), QStringLiteral("20"));
        QCOMPARE(m.NomeTraco()->currentText(), QString());
        QStringList nomes;
        for (int i = 0; i < m.NomeTraco()->count(); ++i)
            nomes << m.NomeTraco()->itemText(i);
        // "Ângulo" belongs between "Anel" and "Bloco". A sort by plain character code would put it
        // after "Viga".
        QCOMPARE(nomes, QStringList({"Anel", "Ângulo", "Bloco", "Viga"}));
        QCOMPARE(m.AgregadoGraudo()->currentText(), QStringLiteral("Pedra 2"));
        QCOMPARE(m.Abatimento()->currentText(), QStringLiteral("030"));
        QCOMPARE(m.UmidadeAreia()->currentText(), QStringLiteral("06"));
        QCOMPARE(m.PlastificanteCombo()->currentText(), QStringLiteral("02"));
        // The reducer list already holds a value while hidden; it is shown once the option is
        // switched on.
        QVERIFY(m.PlastificanteCombo()->isHidden());
        QVERIFY(m.OpcaoForma(2)->isChecked());
        QVERIFY(m.OpcaoTextura(1)->isChecked());
        QVERIFY(m.TipoConcreto(0)->isChecked());
        QCOMPARE(m.ClasseCimento()->currentText(), QStringLiteral("32"));
        QCOMPARE(m.Texto(0)->text(), QStringLiteral("3,10"));
        QCOMPARE(m.Texto(5)->text(), QStringLiteral("1,38"));
        QCOMPARE(estado().trabalho().MaodeObra, 20.0);
        // focusWidget() of the window tells which child would have the focus, so this holds even
        // if the window is not the active one.
        QCOMPARE(m.focusWidget(), m.NomeTraco());
    }

    // A second opening starts on page 0 again, keeps the strength and lists as left, resets the
    // sand-share picks and the result flag.
    void reaberturaGuardaListas() {
        Assistente a;
        Mago& m = a.m();
        m.Resistencia()->setText(QStringLiteral("25"));
        m.Abatimento()->setCurrentText(QStringLiteral("080"));
        // Clicked rather than set, so that the list is shown the way a user would make it appear.
        m.PlastificanteOpcao()->click();
        QVERIFY(!m.PlastificanteCombo()->isHidden());
        a.ateMassas();
        // This pick and the flag on the next line are put out of their starting values by hand;
        // otherwise the reset on reopening could not be told from values that never changed.
        m.PosicaoAreia[2] = 0;
        estado().trabalho().TracoDoAssistente = true;
        // The same object is hidden and shown again, so the reset has to come from showing it, not
        // from building it.
        m.hide();
        m.show();
        QCOMPARE(a.paginaVisivel(), 0);
        QCOMPARE(a.botoes(), Pagina0);
        QCOMPARE(m.Resistencia()->text(), QStringLiteral("25"));
        QCOMPARE(m.Abatimento()->currentText(), QStringLiteral("080"));
        QVERIFY(m.PlastificanteOpcao()->isChecked());
        QCOMPARE(m.NomeTraco()->currentText(), QString());
        // 1 is the middle of the three shares, the starting pick for all four uses.
        QCOMPARE(m.PosicaoAreia, (std::array<int, 4>{1, 1, 1, 1}));
        QVERIFY(!estado().trabalho().TracoDoAssistente);
    }

    void fluxoDePaginas() {
        Assistente a;
        Mago& m = a.m();
        m.NomeTraco()->setEditText(QStringLiteral("Laje"));
        // Indexed by p - 1, since the first step already lands on page 1.
        const QString esperado[] = {Meio, Meio, Meio, Pagina4};
        for (int p = 1; p <= 4; ++p) {
            a.avanca();
            QCOMPARE(a.paginaVisivel(), p);
            QCOMPARE(m.PaginaAtual, p);
            QCOMPARE(a.botoes(), esperado[p - 1]);
        }
        QCOMPARE(m.Titulo(4)->text(), QStringLiteral("Massas dos Componentes"));
        a.volta();
        QCOMPARE(a.paginaVisivel(), 3);
        QCOMPARE(a.botoes(), Meio);
        a.avanca();
        a.conclui();
        QCOMPARE(a.paginaVisivel(), 5);
        QCOMPARE(a.botoes(), Pagina5);
        // Going back from the result page must also restore the captions of buttons 1 and 2, not
        // just their enabled state.
        a.volta();
        QCOMPARE(a.paginaVisivel(), 4);
        QCOMPARE(a.botoes(), Pagina4);
        // Four steps back, from page 4 to page 0.
        for (int p = 3; p >= 0; --p)
            a.volta();
        QCOMPARE(a.paginaVisivel(), 0);
        QCOMPARE(a.botoes(), Pagina0);
        // With a name given and the default strength of 20, the whole walk has nothing to report.
        QVERIFY(a.mensagens().isEmpty());
    }

    void sons() {
        Assistente a;
        QDir(a.dados.pasta()).mkpath(QStringLiteral("Sons"));
        // The files are empty: the test checks which sound is asked for, not that it plays.
        for (const char* som : {"Sons/mousecli.wav", "Sons/mousemov.wav"}) {
            // The folder and the name are joined without a separator, so pasta() must end with
            // one; otherwise the open below fails.
            QFile f(a.dados.pasta() + QString::fromUtf8(som));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Mago& m = a.m();
        m.NomeTraco()->setEditText(QStringLiteral("Laje"));
        a.avanca();
        a.volta();
        // One sound for each click, forward and back.
        QCOMPARE(a.falsos.sons.tocados.size(), 2);
        QVERIFY(a.falsos.sons.tocados.first().endsWith(QStringLiteral("mousecli.wav")));
        // Cleared so that the next count covers the mouse movement alone.
        a.falsos.sons.tocados.clear();
        m.BotaoAssiste_MouseMove(1);
        // Three movements but two sounds: the second one over button 1 is silent, and moving to
        // button 2 sounds again.
        m.BotaoAssiste_MouseMove(1);
        m.BotaoAssiste_MouseMove(2);
        QCOMPARE(a.falsos.sons.tocados.size(), 2);
        QVERIFY(a.falsos.sons.tocados.first().endsWith(QStringLiteral("mousemov.wav")));
    }

    // Enter moves on from a field; on a navigation button it presses it.
    void teclaEnter() {
        Assistente a;
        Mago& m = a.m();
        // Focus and key handling depend on an active window, so the test waits for it before
        // sending keys.
        QVERIFY(QTest::qWaitForWindowActive(&m));
        m.NomeTraco()->setEditText(QStringLiteral("Laje"));
        m.Resistencia()->setFocus();
        QTest::keyClick(m.Resistencia(), Qt::Key_Return);
        QVERIFY(m.focusWidget() != m.Resistencia());
        // Enter in a field must not press the forward button; only the focus moves.
        QCOMPARE(m.PaginaAtual, 0);
        m.BotaoAssiste(1)->setFocus();
        QTest::keyClick(m.BotaoAssiste(1), Qt::Key_Return);
        // Polls instead of comparing once, so a press that takes effect through the event loop
        // still counts.
        QTRY_COMPARE(m.PaginaAtual, 1);
    }

    // pagina is where one step forward from page 0 ends: 1 when it is accepted, 0 when it is sent
    // back. An empty mensagem means silence is expected, and an empty foco means the focus is not
    // checked.
    void checagemDoPasso_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("resistencia");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("foco");
        const QString nome = QStringLiteral("Laje");
        const QString baixa = QStringLiteral("Resistencia considerada baixa");
        const QString alta = QStringLiteral("Resistencia considerada alta");
        QTest::newRow("fck 20") << nome << "20" << 1 << ""
                                << "" << 0 << "";
        // The limits 9 and 50 themselves raise no notice; 8.9 and 50.5 further down do.
        QTest::newRow("fck 9 lower edge") << nome << "9" << 1 << ""
                                          << "" << 0 << "";
        QTest::newRow("fck 50 upper edge") << nome << "50" << 1 << ""
                                           << "" << 0 << "";
        // Three spaces count as blank, so testing for an empty string alone would not be enough.
        QTest::newRow("blank name") << "   "
                                    << "20" << 0 << "Nome do Traço em Branco"
                                    << "O nome do traço não pode ficar em branco\rColoque um por ex.: Mourão para Cerca"
                                    << 64 << "NomeTraco";
        QTest::newRow("fck 0") << nome << "0" << 0 << "Resistência Zero"
                               << "A resistência não pode ser zero" << 0 << "Resistencia";
        // Text that is no number is treated as zero and gets the same refusal.
        QTest::newRow("fck without a number") << nome << "abc" << 0 << "Resistência Zero"
                                              << "A resistência não pode ser zero" << 0 << "Resistencia";
        // Both fields are wrong here, but only the strength is reported: its check comes before
        // the one for the name.
        QTest::newRow("fck empty, over a blank name") << ""
                                                      << "" << 0 << "Resistência Zero"
                                                      << "A resistência não pode ser zero" << 0 << "Resistencia";
        QTest::newRow("fck 8.9") << nome << "8.9" << 1 << baixa << "A resistência não é baixa?" << 0 << "";
        // A negative strength counts as low, not as zero, so it draws a notice and the step goes
        // on.
        QTest::newRow("fck -5") << nome << "-5" << 1 << baixa << "A resistência não é baixa?" << 0 << "";
        QTest::newRow("fck 50.5") << nome << "50.5" << 1 << alta << "A resistência não é alta?" << 0 << "";
        // The comma must be read as a decimal sign. If reading stopped at it, 50,5 would become 50
        // and raise no notice.
        QTest::newRow("fck 50,5 with a comma") << nome << "50,5" << 1 << alta << "A resistência não é alta?" << 0 << "";
        QTest::newRow("fck 8,9 with a comma") << nome << "8,9" << 1 << baixa << "A resistência não é baixa?" << 0 << "";
        QTest::newRow("fck 100,1 with a comma") << nome << "100,1" << 0 << "Resistencia muito Alta"
                                                << "A resistência muito alta!" << 0 << "Resistencia";
        // Exactly 100 still passes with a notice; the refusal starts above it, as the 100.1 row
        // shows.
        QTest::newRow("fck 100") << nome << "100" << 1 << alta << "A resistência não é alta?" << 0 << "";
        QTest::newRow("fck 100.1") << nome << "100.1" << 0 << "Resistencia muito Alta"
                                   << "A resistência muito alta!" << 0 << "Resistencia";
        // 60 lies above 50 and not above 100, so it only draws the notice, and that notice takes
        // the place of the name check on this step.
        QTest::newRow("fck 60, blank name: goes on") << ""
                                                     << "60" << 1 << alta << "A resistência não é alta?" << 0 << "";
    }
    void checagemDoPasso() {
        QFETCH(QString, nome);
        QFETCH(QString, resistencia);
        QFETCH(int, pagina);
        QFETCH(QString, titulo);
        QFETCH(QString, mensagem);
        QFETCH(int, estilo);
        QFETCH(QString, foco);
        Assistente a;
        Mago& m = a.m();
        m.NomeTraco()->setEditText(nome);
        m.Resistencia()->setText(resistencia);
        a.avanca();
        QCOMPARE(a.paginaVisivel(), pagina);
        QCOMPARE(m.PaginaAtual, pagina);
        // After a refused step the back button must be disabled again, as on any stay on page 0.
        QCOMPARE(m.BotaoAssiste(0)->isEnabled(), pagina > 0);
        if (mensagem.isEmpty()) {
            QVERIFY(a.mensagens().isEmpty());
            return;
        }
        // Compares the whole list, so exactly one message may appear, even when both fields are
        // wrong.
        QCOMPARE(a.mensagens(), QStringList{mensagem});
        QCOMPARE(a.falsos.mensagens.ultima().titulo, titulo);
        QCOMPARE(a.falsos.mensagens.ultima().estilo, estilo);
        if (!foco.isEmpty()) QCOMPARE(m.focusWidget()->objectName(), foco);
    }

    // A strength notice lets a blank name through; the next step reports it and goes back.
    void nomeEmBrancoNoPassoSeguinte() {
        Assistente a;
        a.m().Resistencia()->setText(QStringLiteral("60"));
        a.avanca();
        QCOMPARE(a.paginaVisivel(), 1);
        // This step starts from page 1 and ends on page 0, not on page 2, with the focus on the
        // field to fill in.
        a.avanca();
        QCOMPARE(a.paginaVisivel(), 0);
        QCOMPARE(a.botoes(), Pagina0);
        QCOMPARE(a.falsos.mensagens.ultima().titulo, QStringLiteral("Nome do Traço em Branco"));
        QCOMPARE(a.m().focusWidget(), a.m().NomeTraco());
    }

    // campo is the index for Texto(). The rows cover three ways of having no usable mass: nothing
    // typed, no number, and a zero written with a decimal comma.
    void massaFaltando_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty cement specific") << 0 << "";
        QTest::newRow("letters in gravel apparent") << 5 << "abc";
        QTest::newRow("zero with a comma in sand specific") << 2 << "0,0";
    }
    void massaFaltando() {
        QFETCH(int, campo);
        QFETCH(QString, texto);
        Assistente a;
        Mago& m = a.m();
        a.ateMassas();
        // Changed only after page 4 is reached, so the steps forward pass with the default masses
        // and the conclusion meets the gap.
        m.Texto(campo)->setText(texto);
        a.conclui();
        QCOMPARE(a.paginaVisivel(), 4);
        QCOMPARE(a.botoes(), Pagina4);
        QCOMPARE(a.mensagens(), QStringList{"Faltou inserir massa."});
        QCOMPARE(a.falsos.mensagens.ultima().titulo, QStringLiteral("Falta o valor da Massa"));
        QCOMPARE(a.falsos.mensagens.ultima().estilo, 0);
        QCOMPARE(m.focusWidget(), m.Texto(campo));
        QCOMPARE(estado().trabalho().TracoCimento, 0.0); // nothing computed

        // Going back reaches page 3, whose check brings the masses page back.
        a.volta();
        QCOMPARE(a.paginaVisivel(), 4);
        QCOMPARE(m.PaginaAtual, 4);
        // The return to page 4 reports the gap a second time.
        QCOMPARE(a.mensagens().size(), 2);
        QCOMPARE(texto, m.Texto(campo)->text()); // what was typed stays
    }

    // Each use keeps its own pick across recomputations; "&Concluir" doses with the pick.
    void faixaDeAreiaPorUso() {
        Assistente a;
        Mago& m = a.m();
        m.NomeTraco()->setEditText(QStringLiteral("Laje"));
        m.OpcaoForma(0)->setChecked(true);
        m.AgregadoGraudo()->setCurrentText(QStringLiteral("Pedra 1"));
        // Stops at page 3, where the sand shares are offered, instead of going on to the masses.
        for (int i = 0; i < 3; ++i)
            a.avanca();
        QCOMPARE(m.PaginaAtual, 3);
        // There is one list for each use, and only the one for the chosen use is shown.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m.ConcretoTipo(i)->isHidden(), i != 0);
        QCOMPARE(m.ConcretoTipo(0)->count(), 3);
        // The middle of three entries is preselected. The leading space belongs to the text, so it
        // has to be kept in comparisons.
        QCOMPARE(m.ConcretoTipo(0)->currentText(), QStringLiteral(" 37.9"));
        // Picks the last entry, " 38.9", for use 0.
        m.ConcretoTipo(0)->setCurrentIndex(2);
        QCOMPARE(m.PosicaoAreia[0], 2);

        // Changing the use swaps the lists. Use 3 starts on its own middle share and does not
        // inherit index 2 from use 0.
        m.TipoConcreto(3)->click();
        QVERIFY(m.ConcretoTipo(0)->isHidden());
        QVERIFY(!m.ConcretoTipo(3)->isHidden());
        QCOMPARE(m.ConcretoTipo(3)->currentText(), QStringLiteral(" 40.9"));
        QCOMPARE(estado().trabalho().Destino, 3);
        // A different pick for use 3, so that a mix-up between the two uses would show below.
        m.ConcretoTipo(3)->setCurrentIndex(0);

        m.TipoConcreto(0)->click();
        QCOMPARE(m.ConcretoTipo(0)->currentText(), QStringLiteral(" 38.9"));
        a.volta();
        a.avanca(); // a new visit recomputes and keeps the pick
        QCOMPARE(m.ConcretoTipo(0)->currentText(), QStringLiteral(" 38.9"));
        // Use 0 keeps index 2 and use 3 keeps index 0; the two uses not visited stay on the
        // middle.
        QCOMPARE(m.PosicaoAreia, (std::array<int, 4>{2, 1, 1, 0}));

        a.avanca();
        a.conclui();
        QCOMPARE(m.ConcretoTipo(0)->currentText(), QStringLiteral(" 38.9"));
        // The quantities take the upper share, not the middle one.
        RespostasMago r = m.Respostas();
        // Repeats the calculation outside the wizard for a given share. CalculandoDosagem has to
        // run first on the fresh Trabalho, then the share is put in r, and CalculandoQuantidades
        // works out the sand with a 50 kg bag. r is captured by reference, so each call overwrites
        // the share of the one before.
        const auto areia = [&r](const char* faixa) {
            Trabalho e;
            CalculandoDosagem(e, r, Consistencias{"150", "90", "50", "20"});
            r.FaixaEscolhida[0] = QString::fromUtf8(faixa);
            CalculandoQuantidades(e, r, 50);
            return e.Areia;
        };
        QCOMPARE(estado().trabalho().Areia, areia(" 38.9"));
        // Shows that the share does change the result; without this, the equality above could hold
        // for any pick.
        QVERIFY(estado().trabalho().Areia > areia(" 37.9"));
    }

    // The worked mix through the wizard's own fields.
    void concluirDoExemplo() {
        Assistente a;
        Mago& m = a.m();
        m.NomeTraco()->setEditText(QStringLiteral("Mourão para Cerca"));
        m.Resistencia()->setText(QStringLiteral("20"));
        m.ClasseCimento()->setCurrentText(QStringLiteral("32"));
        m.OpcaoForma(0)->setChecked(true);
        m.OpcaoTextura(1)->setChecked(true);
        m.Abatimento()->setCurrentText(QStringLiteral("030"));
        m.AgregadoGraudo()->setCurrentText(QStringLiteral("Pedra 1"));
        for (int i = 0; i < 4; ++i)
            a.avanca();
        a.conclui();
        QCOMPARE(a.paginaVisivel(), 5);
        QVERIFY(a.mensagens().isEmpty());
        // A reference to the live working values, so the check of the flag after the last click
        // sees the change.
        const Trabalho& t = estado().trabalho();
        // The expected figures are given to four decimals, so the margin of 0.0005 allows for
        // their rounding.
        const auto perto = [](double v, double esperado) { return qAbs(v - esperado) < 5e-4; };
        QVERIFY(perto(t.TracoCimento, 50));
        QVERIFY(perto(t.TracoAreia, 123.8832));
        QVERIFY(perto(t.TracoGraudo, 199.5664));
        QVERIFY(perto(t.Cimento, 305.5941));
        QVERIFY(perto(t.AguaAdic, 137.5950));
        // Added water scaled to one bag: 137.5950 / 305.5941 x 50 = 22.5127.
        QVERIFY(perto(t.TracoAguaAdic, 22.5127));
        QCOMPARE(t.NomeComponente[0], QStringLiteral("Cimento 32"));
        QCOMPARE(t.NomeComponente[3], QStringLiteral("Pedra 1"));
        QVERIFY(!t.PropMassa.isEmpty()); // the proportion texts for the sheet
        QVERIFY(m.Folha()->documento());
        QCOMPARE(m.Folha()->documento()->paginas(), 1);
        // Concluding fills in the result but does not mark it for copying; that takes the next
        // click.
        QVERIFY(!t.TracoDoAssistente);

        a.conclui(); // "Copiar Traço"
        QVERIFY(t.TracoDoAssistente);
        QVERIFY(m.isHidden());
        QCOMPARE(m.result(), int(QDialog::Accepted));
    }

    // The result page's viewer reads as the preview does: Portuguese tools with their captions and
    // the sheet's zoom menu.
    void folhaEmPortugues() {
        Assistente a;
        comum::VisorRelatorio* v = a.m().Folha();
        QStringList titulos;
        // Separators carry no caption and are skipped.
        for (QAction* f : v->ferramentas())
            if (!f->isSeparator()) titulos << f->text();
        // The caption is passed as the failure text, so a failing run names the tool concerned.
        for (const char* ingles : {"Table Of Contents", "&Print...", "Find", "Copy", "Zoom in", "NextPage"})
            QVERIFY2(!titulos.contains(QString::fromLatin1(ingles)), ingles);
        for (const char* portugues : {"Índice", "Imprimir...", "Localizar", "Próxima página", "&Voltar"})
            QVERIFY2(titulos.contains(QString::fromUtf8(portugues)), portugues);
        QCOMPARE(v->menuZoom(), QStringList({"&Página Inteira", "&Largura Pág.", "&Duas Páginas", "&Miniatura"}));
        QCOMPARE(v->texto(comum::VisorRelatorio::TextoIndice), QStringLiteral("Índice"));
    }

    // Each statement has one placeholder, bound to "Cimento 32" by the test. A deleted row, a zero
    // weight and a NULL weight must all end in the same message.
    void semSacoDeCimento_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        const QString semSaco = QStringLiteral("Não encontrei o peso do saco do cimento da classe 32.");
        QTest::newRow("no name contains the class") << "DELETE FROM Produtos WHERE NomeProduto = ?" << semSaco;
        QTest::newRow("Peso 0") << "UPDATE Produtos SET Peso = 0 WHERE NomeProduto = ?" << semSaco;
        QTest::newRow("Peso empty") << "UPDATE Produtos SET Peso = NULL WHERE NomeProduto = ?" << semSaco;
    }
    void semSacoDeCimento() {
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        Assistente a([&sql](comum::BancoDados& b) { b.executa(sql, {QStringLiteral("Cimento 32")}); });
        a.ateMassas();
        // Arriving on page 3 ran the first step; "&Concluir" must change nothing more.
        const Trabalho& t = estado().trabalho();
        // A copy, since t refers to the live values and would change along with them.
        const double cimento = t.Cimento;
        // A new value is typed so that the refusal can be shown to come before the fields are
        // stored: EspeCim must still be 0 below.
        a.m().Texto(0)->setText(QStringLiteral("3,15"));
        a.conclui();
        QCOMPARE(a.paginaVisivel(), 4);
        QCOMPARE(a.botoes(), Pagina4);
        QCOMPARE(a.mensagens(), QStringList{mensagem});
        QCOMPARE(a.falsos.mensagens.ultima().titulo, QStringLiteral("Falta o Cimento"));
        QCOMPARE(t.Cimento, cimento);
        QCOMPARE(t.TracoCimento, 0.0);
        QCOMPARE(t.EspeCim, 0.0);
        QVERIFY(t.PropMassa.isEmpty());
    }

    // A strength no class-25 cement reaches gives no positive cement content: refused the same way.
    void cimentoNaoPositivo() {
        Assistente a([](comum::BancoDados& b) {
            // There is no WHERE, so every row of Massas gets class 25 before the wizard opens.
            b.executa(QStringLiteral("UPDATE Massas SET Classe = ?"), {QStringLiteral("25")});
        });
        // 100 is the highest strength that gets through with only a notice, so page 4 can still be
        // reached.
        a.m().Resistencia()->setText(QStringLiteral("100"));
        a.ateMassas();
        a.conclui();
        QCOMPARE(a.paginaVisivel(), 4);
        QCOMPARE(a.falsos.mensagens.ultima().titulo, QStringLiteral("Falta o Cimento"));
        // Strength notices from the way here are in the list too, so only the last message is
        // checked, and only its beginning.
        QVERIFY(a.mensagens().last().startsWith(QStringLiteral("O consumo de cimento calculado não é positivo.")));
    }

    // "Copiar Traço" through the editor's wizard command: a new, unsaved mix in insertion mode
    // filled from the wizard, recalculated, and stored only by the editor's save.
    void copiaParaOEditor_data() {
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("pedra");
        QTest::addColumn<QString>("abatimento");
        QTest::addColumn<QString>("reducao"); // empty: no superplasticizer
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("reducaoEditor");
        QTest::newRow("by mass, Pedra 1, no reducer") << 0 << "Pedra 1"
                                                      << "030"
                                                      << ""
                                                      << "Kg"
                                                      << "00";
        QTest::newRow("by volume, Pedra 0, reducer 15, slump 5") << 1 << "Pedra 0"
                                                                 << "005"
                                                                 << "15"
                                                                 << "Litros"
                                                                 << "15";
        QTest::newRow("by volume without control, Pedrisco") << 2 << "Pedrisco"
                                                             << "150"
                                                             << ""
                                                             << "Litros"
                                                             << "00";
    }
    void copiaParaOEditor() {
        QFETCH(int, forma);
        QFETCH(QString, pedra);
        QFETCH(QString, abatimento);
        QFETCH(QString, reducao);
        QFETCH(QString, unidade);
        QFETCH(QString, reducaoEditor);
        teste::JanelaTraco j;
        QVERIFY(j.carregou);
        tracos::Traco& w = *j.janela;
        Mago* m = w.mago();
        QVERIFY(m);
        const QString nome = QStringLiteral("Poste Duplo T");
        // Records inside the callback whether the result page was reached, so that it can be
        // checked once the wizard command has returned.
        bool conduziu = false;
        // The wizard command does not return until the wizard has closed, so the clicks are queued
        // beforehand and run from its event loop. Capturing by reference is sound because the
        // locals outlive that call.
        QTimer::singleShot(0, m, [&] {
            m->NomeTraco()->setEditText(nome);
            m->OpcaoForma(forma)->setChecked(true);
            m->AgregadoGraudo()->setCurrentText(pedra);
            m->Abatimento()->setCurrentText(abatimento);
            if (!reducao.isEmpty()) {
                m->PlastificanteOpcao()->setChecked(true);
                m->PlastificanteCombo()->setCurrentText(reducao);
            }
            for (int i = 0; i < 4; ++i)
                m->BotaoAssiste(1)->click();
            // The first click concludes and leads to page 5; the second, on the same button,
            // copies the mix and closes the wizard.
            m->BotaoAssiste(2)->click();
            conduziu = m->PaginaAtual == 5;
            m->BotaoAssiste(2)->click();
        });
        w.RotinaAssistente();
        QVERIFY(conduziu);
        QVERIFY(m->isHidden());

        const Trabalho& t = estado().trabalho();
        QVERIFY(Estado::EmInclusao());
        QVERIFY(!t.Calculando);
        QCOMPARE(w.Combo(0)->Texto(), nome);
        QCOMPARE(w.TextoC(0)->Texto(), nome);
        // Compared with the working value and not a fixed text, because the consistency follows
        // from the slump chosen in each row.
        QCOMPARE(w.Combo(1)->Texto(), t.Consistencia);
        QCOMPARE(w.Combo(7)->Texto(), abatimento);
        QCOMPARE(w.Combo(8)->Texto(), reducaoEditor);
        QCOMPARE(t.ComRedutor, !reducao.isEmpty());
        QCOMPARE(w.Combo(2)->Texto(), QStringLiteral("Cimento 32"));
        QCOMPARE(w.CompT(0)->text(), QStringLiteral("Cimento 32"));
        QCOMPARE(w.Combo(3)->Texto(), pedra);
        QCOMPARE(w.CompT(3)->text(), pedra);
        QCOMPARE(w.CompM(3)->text(), pedra);
        QCOMPARE(w.Combo(4)->Texto(), QString());
        QVERIFY(w.OpcaoForma(forma)->isChecked());
        QVERIFY(w.OpcaoTextura(1)->isChecked());
        QVERIFY(w.TipoConcreto(0)->isChecked());
        QCOMPARE(w.Texto(0)->Texto(), QStringLiteral("3,10"));
        QCOMPARE(w.Texto(6)->Texto(), QStringLiteral("06"));
        // The wizard supplies nothing for these rows, so they must be blank in both columns and
        // not show zeros.
        for (int linha : {1, 4, 5, 6}) {
            QCOMPARE(w.TextoT(linha)->Texto(), QString());
            QCOMPARE(w.TextoM(linha)->Texto(), QString());
        }
        for (int linha = 0; linha <= 4; ++linha)
            QCOMPARE(w.UnidT(linha)->text(), unidade);
        // One bag of cement per batch: 50 kg, or its loose litres by volume.
        QCOMPARE(w.TextoT(0)->Texto(), forma == 0 ? QStringLiteral("50,0") : QStringLiteral("35,0"));
        QVERIFY(!w.TextoM(0)->Texto().isEmpty());
        QVERIFY(!w.TextoI(5)->Texto().isEmpty()); // the recalculation ran
        QCOMPARE(w.Custo(1)->Valor(), 5.0);       // the default losses, given at the opening
        // Copying alone must not write to the table; the single row appears only after the save
        // below.
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro")).toInt(), 0);

        w.Gravando(0);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro")).toInt(), 1);
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT NomeTraco FROM Deviro")).toString(), nome);
        // The dosage option is stored as its index, so it can be compared with forma directly.
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT Dosagem FROM Deviro")).toInt(), forma);
        QVERIFY(j.banco.valor(QStringLiteral("SELECT TracoCimento FROM Deviro")).toDouble() > 0);
    }

    void saidas_data() {
        QTest::addColumn<int>("como");
        QTest::newRow("Cancelar") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    // The three ways out must end alike: window hidden, dialog rejected, and no mark for the
    // editor to copy the mix.
    void saidas() {
        QFETCH(int, como);
        Assistente a;
        Mago& m = a.m();
        a.ateMassas();
        // Concludes first, so that there is a finished dosage whose survival can be checked after
        // leaving.
        a.conclui();
        if (como == 0)
            m.BotaoAssiste(3)->click();
        else if (como == 1)
            QTest::keyClick(&m, Qt::Key_Escape);
        else
            m.close();
        QVERIFY(m.isHidden());
        QCOMPARE(m.result(), int(QDialog::Rejected));
        // This flag tells leaving apart from copying, since the computed values are there in both
        // cases.
        QVERIFY(!estado().trabalho().TracoDoAssistente);
        // The dosage stays in the working values.
        QVERIFY(estado().trabalho().TracoCimento > 0);
    }
};

// Supplies main() with a GUI application and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMago)
#include "tst_mago.moc"
