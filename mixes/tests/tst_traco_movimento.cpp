// Browsing the mixes: plain moves and the jumps to the in-use variant of the previous or next
// name, with their fall-backs at the ends, on three names (one holding an apostrophe, one typed in
// other letter case); the click on an empty table; the validation's counter bookkeeping; the
// buttons' tips, Enter and hover sound.
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using teste::JanelaTraco;

namespace {

// A/00 (in use), A/01, B'x/00, b'X/01 (in use: same name, other case), C/00 (in use).
void TresNomes(comum::BancoDados& b) {
    // The third argument is the variant and the last the CodigoTraco, which the variants of a name
    // share: 1, 1, 2, 2, 3. The positions in the tests below count these rows from 1 in this
    // order.
    teste::Mistura(b, QStringLiteral("A"), 0, true, 1);
    teste::Mistura(b, QStringLiteral("A"), 1, false, 1);
    teste::Mistura(b, QStringLiteral("B'x"), 0, false, 2);
    teste::Mistura(b, QStringLiteral("b'X"), 1, true, 2);
    teste::Mistura(b, QStringLiteral("C"), 0, true, 3);
}

// Reads the fields on screen and not the record source, so a move that shifts the source without
// refreshing the window shows up. The third row reads "B'x/00".
QString Mostrado(const JanelaTraco& j) {
    return j.janela->TextoC(0)->Texto() + QLatin1Char('/') + j.janela->RotVar()->text();
}

// Stands on position p (1-based) as the user would get there.
void VaiPara(JanelaTraco& j, int p) {
    // Going to the first row makes the walk independent of where the window stood. Then p - 1
    // clicks on "next" follow: p = 4 takes three.
    j.janela->Movimento_Click(0);
    for (int i = 1; i < p; ++i)
        j.janela->Movimento_Click(4);
}

} // namespace

// Each test builds its own JanelaTraco, because counters and flags live in the shared estado(),
// which that fixture resets before loading and again when destroyed.
class TstTracoMovimento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moves_data();
    void moves();
    void tabelaVazia();
    void validacao_data();
    void validacao();
    void validacaoDescartando();
    void fechandoPergunta_data();
    void fechandoPergunta();
    void botoes();
};

// Buttons by index: 0 first, 1 previous, 2 previous in use, 3 next in use, 4 next, 5 last. `de`
// and `posicao` are 1-based rows.
void TstTracoMovimento::moves_data() {
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("botao");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("mix");
    // The jump passes row 2, another variant of the same name, and row 3, which is not in use.
    QTest::newRow("next in use from A/00 to the apostrophe name") << 1 << 3 << 4 << "b'X/01";
    QTest::newRow("next in use from A/01") << 2 << 3 << 4 << "b'X/01";
    QTest::newRow("next in use from the apostrophe name") << 4 << 3 << 5 << "C/00";
    // Row 4 is in use and comes next, but it has the same name when case is ignored, so the jump
    // must go past it to row 5.
    QTest::newRow("next in use from its other variant") << 3 << 3 << 5 << "C/00";
    QTest::newRow("next in use from the last name: the last row") << 5 << 3 << 5 << "C/00";
    QTest::newRow("previous in use from C/00") << 5 << 2 << 4 << "b'X/01";
    QTest::newRow("previous in use from the apostrophe name") << 4 << 2 << 1 << "A/00";
    // Row 2 belongs to the first name, so no earlier name exists and the jump falls back to row 1.
    QTest::newRow("previous in use from the first name: the first row") << 2 << 2 << 1 << "A/00";
    QTest::newRow("previous at the first row stays") << 1 << 1 << 1 << "A/00";
    QTest::newRow("previous") << 4 << 1 << 3 << "B'x/00";
    QTest::newRow("next at the last row stays") << 5 << 4 << 5 << "C/00";
    QTest::newRow("next") << 2 << 4 << 3 << "B'x/00";
    QTest::newRow("first") << 4 << 0 << 1 << "A/00";
    QTest::newRow("last") << 2 << 5 << 5 << "C/00";
}

void TstTracoMovimento::moves() {
    QFETCH(int, de);
    QFETCH(int, botao);
    QFETCH(int, posicao);
    QFETCH(QString, mix);
    JanelaTraco j(TresNomes);
    QVERIFY(j.carregou);
    QCOMPARE(tracos::estado().TotalRegistros, 5);
    VaiPara(j, de);
    // Confirms the starting row, so a failure further down points at the button under test and not
    // at the walk there.
    QCOMPARE(tracos::estado().RegistroAtual, de);
    j.janela->Movimento_Click(botao);
    QCOMPARE(Mostrado(j), mix);
    QCOMPARE(tracos::estado().RegistroAtual, posicao);
    QCOMPARE(j.status(3), QStringLiteral("Registro %1/5").arg(posicao));
    // AbsolutePosition counts from 0, hence the + 1. Text, shared counter, status bar and source
    // must agree on the row.
    QCOMPARE(j.janela->DadoTraco().AbsolutePosition() + 1, posicao);
}

// No mix: a click only sounds.
void TstTracoMovimento::tabelaVazia() {
    JanelaTraco j;
    // Drops the sounds made while loading, so the six counted below come from the clicks alone.
    j.falsos.sons.tocados.clear();
    // A marker text: a click that rewrote the counter panel would erase it.
    j.janela->Status()->defineTexto(3, QStringLiteral("intacto"));
    for (int i = 0; i < 6; ++i)
        j.janela->Movimento_Click(i);
    QCOMPARE(j.falsos.sons.tocados.size(), 6);
    QCOMPARE(j.status(3), QStringLiteral("intacto"));
    QCOMPARE(tracos::estado().RegistroAtual, 0);
}

// `acao` is the action code given to the handler and `atual` the row it starts from. A step beyond
// either end must leave the counter at 1 or 5.
void TstTracoMovimento::validacao_data() {
    QTest::addColumn<int>("acao");
    QTest::addColumn<int>("atual");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("total");
    QTest::newRow("first") << 1 << 3 << 1 << 5;
    QTest::newRow("previous") << 2 << 3 << 2 << 5;
    QTest::newRow("previous at the first") << 2 << 1 << 1 << 5;
    QTest::newRow("next") << 3 << 3 << 4 << 5;
    QTest::newRow("next at the last") << 3 << 5 << 5 << 5;
    QTest::newRow("last") << 4 << 3 << 5 << 5;
    QTest::newRow("update never counts a new row twice") << 6 << 3 << 3 << 5;
    // The position stays at 3 while the total drops from 5 to 4.
    QTest::newRow("delete lowers the total") << 7 << 3 << 3 << 4;
    QTest::newRow("find") << 8 << 3 << 3 << 5;
}

void TstTracoMovimento::validacao() {
    QFETCH(int, acao);
    QFETCH(int, atual);
    QFETCH(int, posicao);
    QFETCH(int, total);
    JanelaTraco j(TresNomes);
    VaiPara(j, atual);
    bool gravar = true;
    // The handler is called directly, so the test sees what it does to the two counters by itself.
    // `gravar` is both input and output, which is why it needs a variable.
    j.janela->DadoTraco_Validate(acao, gravar);
    QCOMPARE(tracos::estado().RegistroAtual, posicao);
    QCOMPARE(tracos::estado().TotalRegistros, total);
    QVERIFY(j.mensagens().isEmpty());
}

// While changes are dropped nothing is asked nor counted.
void TstTracoMovimento::validacaoDescartando() {
    JanelaTraco j(TresNomes);
    tracos::estado().Descartando = true;
    for (int acao : {3, 7, 10}) {
        // Set to true again for each action, so that each one must turn it off itself. Otherwise
        // action 3 could count to row 2, 7 lower the total to 4 and 10 ask its question.
        bool gravar = true;
        j.janela->DadoTraco_Validate(acao, gravar);
        QVERIFY(!gravar);
    }
    QCOMPARE(tracos::estado().RegistroAtual, 1);
    QCOMPARE(tracos::estado().TotalRegistros, 5);
    QVERIFY(j.mensagens().isEmpty());
}

void TstTracoMovimento::fechandoPergunta_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("grava");
    QTest::newRow("yes saves") << int(comum::vb::Yes) << true;
    QTest::newRow("no drops") << int(comum::vb::No) << false;
}

void TstTracoMovimento::fechandoPergunta() {
    QFETCH(int, resposta);
    QFETCH(bool, grava);
    JanelaTraco j(TresNomes);
    // The answer must be queued before the call, since the fake message box replies during it.
    j.falsos.mensagens.respostas.enqueue(resposta);
    bool gravar = true;
    j.janela->DadoTraco_Validate(10, gravar);
    QCOMPARE(gravar, grava);
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Grava antes de Encerrar?")});
    const auto& m = j.falsos.mensagens.ultima();
    QCOMPARE(m.titulo, QStringLiteral("Gravar Registro"));
    QCOMPARE(m.botoes(), int(comum::vb::YesNo));
    // The mask 0x300 keeps just the bits of the style that tell which button is the default.
    QCOMPARE(m.estilo & 0x300, int(comum::vb::DefaultButton1));
    QCOMPARE(tracos::estado().Resposta, resposta);
    // Without pending changes there is nothing to ask.
    gravar = false;
    j.janela->DadoTraco_Validate(10, gravar);
    QCOMPARE(j.mensagens().size(), 1);
}

// The tips, Enter on a focused button, and the hover sound on a change of button only (the first
// button counts as last entered).
void TstTracoMovimento::botoes() {
    JanelaTraco j(TresNomes);
    const QStringList dicas{"Primeiro Traço",      "Traço Anterior", "Traço Ativo Anterior",
                            "Próximo Traço Ativo", "Próximo Traço",  "Último Traço"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(j.janela->Movimento(i)->toolTip(), dicas[i]);
    QCOMPARE(j.janela->TracoCorrente()->toolTip(), QStringLiteral("Habilita/Desabilita concreto em uso!"));

    VaiPara(j, 2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to button 3, so the test needs neither a shown window nor real focus. From
    // A/01 the jump skips B'x/00, which is not in use.
    QApplication::sendEvent(j.janela->Movimento(3), &enter);
    QCOMPARE(Mostrado(j), QStringLiteral("b'X/01"));

    j.falsos.sons.tocados.clear();
    const auto passa = [&](int i) {
        QEvent entra(QEvent::Enter);
        QApplication::sendEvent(j.janela->Movimento(i), &entra);
    };
    passa(0);
    QCOMPARE(j.falsos.sons.tocados.size(), 0);
    // Entering button 1 sounds, entering it again is silent, and going back to button 0 sounds:
    // two in total.
    passa(1);
    passa(1);
    passa(0);
    QCOMPARE(j.falsos.sons.tocados.size(), 2);
}

QTEST_MAIN(TstTracoMovimento)
#include "tst_traco_movimento.moc"
