// The record check behind "Gravar" and "Cancelar": which situation asks what, keeps the edit,
// cancels it or saves, in both views; and the question when the window closes during an edit.
#include "tst_catalogo.h"

using teste::Cat;
using teste::JanelaProdutos;

namespace {

// The table name is joined into the SQL text because a placeholder can stand only for a value, not
// for a table. Callers pass just the fixed names "Produtos" and "Linhas".
int Contagem(comum::BancoDados& b, const QString& tabela) {
    return b.valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

} // namespace

// Each test builds its own window and seeds its own rows, then reads the outcome from three
// places: the fake message list, the row count of the table, and the edit flags in
// comum::programa(), which are shared by the whole process rather than held by the window.
class TstCatalogoVerificando : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so number texts handled through the default locale use the
    // decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // With linhas true the case runs in the line view: nome then holds the line's name, and linha
    // and unidade are not used. botao 0 saves and 1 cancels; resposta 0 means no answer is queued.
    void situacoes_data() {
        QTest::addColumn<bool>("linhas");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<int>("botao");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("titulo"); // the one message expected, "" for none
        QTest::addColumn<bool>("editando");
        QTest::addColumn<int>("novos"); // rows added to the view's table

        // Held as int because a test row checks the type of each value against its column, and
        // resposta is an int column.
        const int sim = comum::vb::Yes, nao = comum::vb::No;
        // Same input as the next row except for botao: with 1 the wrong unit raises no message and
        // the edit ends.
        QTest::newRow("cancelar nao pergunta nem confere a unidade") << false << "Insumo"
                                                                     << "Cimentos"
                                                                     << "Cimento 32"
                                                                     << "m3" << 1 << 0 << "" << false << 0;
        // Only the unit message may appear. The edit stays open and no row is added.
        QTest::newRow("unidade errada vem antes do nome") << false << "Insumo"
                                                          << "Cimentos"
                                                          << "Cimento 32"
                                                          << "m3" << 0 << 0 << "Erro na Unidade" << true << 0;
        QTest::newRow("unidade vazia") << false << "Produto"
                                       << "Blocos"
                                       << "Painel"
                                       << "" << 0 << 0 << "Falta unidade do Produto" << true << 0;
        // "Bloco 10" is put in the database by the test itself. Yes keeps the edit open for
        // another name, No ends it, and neither writes a row.
        QTest::newRow("nome existente, cadastra outro") << false << "Produto"
                                                        << "Blocos"
                                                        << "Bloco 10"
                                                        << "unid" << 0 << sim << "Produto já Cadastrado" << true << 0;
        QTest::newRow("nome existente, desiste") << false << "Produto"
                                                 << "Blocos"
                                                 << "Bloco 10"
                                                 << "unid" << 0 << nao << "Produto já Cadastrado" << false << 0;
        // The apostrophe in the name must reach the database intact; a statement with the name
        // pasted between quotes would break here.
        QTest::newRow("produto novo") << false << "Produto"
                                      << "Blocos"
                                      << "Painel D'Água"
                                      << "unid" << 0 << 0 << "" << false << 1;
        // Three blanks count as an empty line name, just like the empty text in the next row.
        QTest::newRow("linha em branco, digita") << true << "Produto"
                                                 << ""
                                                 << "   "
                                                 << "" << 0 << sim << "Falta Nome da Linha" << true << 0;
        QTest::newRow("linha em branco, desiste") << true << "Produto"
                                                  << ""
                                                  << ""
                                                  << "" << 0 << nao << "Falta Nome da Linha" << false << 0;
        QTest::newRow("linha existente, desiste") << true << "Produto"
                                                  << ""
                                                  << "Blocos"
                                                  << "" << 0 << nao << "Linha de Produtos Existente" << false << 0;
        QTest::newRow("linha existente, corrige") << true << "Produto"
                                                  << ""
                                                  << "Blocos"
                                                  << "" << 0 << sim << "Linha de Produtos Existente" << true << 0;
        // "Blocos" exists only as a line of products, so the same name under "Insumo" is accepted
        // without a question and adds one row: a line counts as a duplicate by name and kind
        // together.
        QTest::newRow("linha do outro tipo com o mesmo nome") << true << "Insumo"
                                                              << ""
                                                              << "Blocos"
                                                              << "" << 0 << 0 << "" << false << 1;
        // Cancelling skips the check for a missing line name that the save button makes on the
        // same empty input.
        QTest::newRow("linha cancelada") << true << "Produto"
                                         << ""
                                         << ""
                                         << "" << 1 << 0 << "" << false << 0;
    }
    void situacoes() {
        QFETCH(bool, linhas);
        QFETCH(QString, tipo);
        QFETCH(QString, linha);
        QFETCH(QString, nome);
        QFETCH(QString, unidade);
        QFETCH(int, botao);
        QFETCH(int, resposta);
        QFETCH(QString, titulo);
        QFETCH(bool, editando);
        QFETCH(int, novos);
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        produtos::Produtela& w = *j.janela;
        const QString tabela = linhas ? QStringLiteral("Linhas") : QStringLiteral("Produtos");
        // Counted before the edit starts, so the test depends on the rows added and not on how
        // many the database already holds.
        const int antes = Contagem(j.banco, tabela);
        if (linhas) {
            teste::ModoLinhas(j);
            QVERIFY(j.clica("ID_Incluir"));
            w.ComboI()->DefineTexto(tipo);
            w.ComboLin()->DefineTexto(nome);
            // The name typed in the chooser must show unchanged in the text field, blanks
            // included, or the row with three blanks would not test what it says.
            QCOMPARE(w.TextoL(0)->Texto(), nome);
        } else {
            teste::NovoProduto(j, tipo, linha, nome, unidade);
        }
        // Drops whatever the setup showed, so the count of one below covers the record check
        // alone.
        j.falsos.mensagens.mostradas.clear();
        // The answer has to be queued before the call, since the question is asked and answered
        // while VerificandoRegistro runs.
        if (resposta) j.falsos.mensagens.respostas << resposta;
        Cat(j).VerificandoRegistro(botao);

        if (titulo.isEmpty()) {
            QVERIFY2(j.falsos.mensagens.mostradas.isEmpty(), qPrintable(j.mensagens().join(" | ")));
        } else {
            QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
            QCOMPARE(j.falsos.mensagens.ultima().titulo, titulo);
        }
        QCOMPARE(comum::programa().EstaInserindo, editando);
        QCOMPARE(Contagem(j.banco, tabela), antes + novos);
        // Once the edit is over, by save or by cancel, the bars must be back to Barra1 shown and
        // Barra2 hidden.
        if (!editando) QVERIFY(j.menu().BarraVisivel("Barra1") && !j.menu().BarraVisivel("Barra2"));
        // The refusal also replaces the wrong unit: "m3" on a cement becomes "saco".
        if (titulo == QLatin1String("Erro na Unidade")) QCOMPARE(w.ComboU()->Texto(), QStringLiteral("saco"));
        if (titulo == QStringLiteral("Produto já Cadastrado"))
            QCOMPARE(j.falsos.mensagens.ultima().texto,
                     QStringLiteral("Bloco 10 já cadastrado!\r\rCadastra outro Produto?"));
    }

    // A pasted text that is no number in weight or stock stops the save before anything is written.
    void numeroColado() {
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        produtos::Produtela& w = *j.janela;
        const int antes = Contagem(j.banco, "Produtos");
        teste::NovoProduto(j, "Produto", "Blocos", "Painel", "unid");
        // The text is set in one go, so it does not pass through key-by-key typing.
        w.Text(9)->DefineTexto(QStringLiteral("12a"));
        j.falsos.mensagens.mostradas.clear();
        Cat(j).VerificandoRegistro(0);
        QCOMPARE(j.mensagens(), QStringList{"Este campo aceita somente números."});
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Valor inválido"));
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(Contagem(j.banco, "Produtos"), antes);
        // The refused text stays in the field with the edit still open, so the user can correct
        // it.
        QCOMPARE(w.Text(9)->Texto(), QStringLiteral("12a"));
    }

    // Closing during an edit asks "Grava antes de Encerrar?": Yes saves and closes only when the
    // save went through; No drops the edit.
    void fechando_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<int>("novos");
        QTest::newRow("sim, grava") << "Painel" << int(comum::vb::Yes) << true << 1;
        // "Bloco 10" already exists, so the save runs into the duplicate name question and the
        // window must stay open.
        QTest::newRow("sim, recusado") << "Bloco 10" << int(comum::vb::Yes) << false << 0;
        QTest::newRow("nao") << "Painel" << int(comum::vb::No) << true << 0;
    }
    void fechando() {
        QFETCH(QString, nome);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        QFETCH(int, novos);
        JanelaProdutos j([](comum::BancoDados& b) { teste::Linha(b, "Blocos", false, {"Bloco 10"}); });
        teste::NovoProduto(j, "Produto", "Blocos", nome);
        const int antes = Contagem(j.banco, "Produtos");
        // The first answer is for the closing question. The second serves the duplicate name
        // question of the refused case, where Yes keeps the edit open.
        j.falsos.mensagens.respostas << resposta << comum::vb::Yes;
        QCOMPARE(Cat(j).PodeFechar(), fecha);
        // Looks at the first message, not the last, because the save may ask a second question
        // after it.
        QCOMPARE(j.falsos.mensagens.mostradas.first().texto, QStringLiteral("Grava antes de Encerrar?"));
        QCOMPARE(j.falsos.mensagens.mostradas.first().titulo, QStringLiteral("Gravar Registro"));
        QCOMPARE(j.falsos.mensagens.mostradas.first().estilo, int(comum::vb::YesNo));
        QCOMPARE(Contagem(j.banco, "Produtos"), antes + novos);
        QCOMPARE(comum::programa().EstaInserindo, !fecha);
    }

    // Moves while a record is edited: the questions, and positions that stay within the count.
    void validate() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        // Position and total are set by hand: from position 1 of 3, action 2 must not go below 1,
        // and action 4 followed by 3 must not go past 3.
        w.TotalPorModo[1] = 3;
        w.PosicaoModo[1] = 1;
        bool salva = false;
        Cat(j).Validate(1, 2, salva);
        QCOMPARE(w.PosicaoModo[1], 1);
        Cat(j).Validate(1, 4, salva);
        Cat(j).Validate(1, 3, salva);
        QCOMPARE(w.PosicaoModo[1], 3);
        QVERIFY(j.falsos.mensagens.mostradas.isEmpty());

        // Only the flag is raised, with no real insertion, so the test covers the question, salva
        // and the counters. Yes leaves salva true and raises the total from 3 to 4.
        comum::programa().EstaInserindo = true;
        salva = true;
        j.falsos.mensagens.respostas << comum::vb::Yes;
        Cat(j).Validate(1, 1, salva);
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Grava Novo Registro?"));
        QVERIFY(salva);
        QCOMPARE(w.TotalPorModo[1], 4);
        QCOMPARE(w.PosicaoModo[1], 1);
        // The flags choose the question, so one is lowered before the other is raised. No must
        // turn salva, still true from the step above, to false.
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = true;
        j.falsos.mensagens.respostas << comum::vb::No;
        Cat(j).Validate(1, 3, salva);
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Grava Alterações?"));
        QVERIFY(!salva);

        // While the lists are re-read nothing is asked and nothing saved.
        salva = true;
        // EstaAlterando is still true here, so an edit counts as open while the lists are re-read.
        // The message count is kept to show that it does not grow.
        const int mostradas = j.falsos.mensagens.mostradas.size();
        w.AtualizandoListas = true;
        Cat(j).Validate(1, 10, salva);
        w.AtualizandoListas = false;
        QVERIFY(!salva);
        QCOMPARE(j.falsos.mensagens.mostradas.size(), mostradas);
    }
};

QTEST_MAIN(TstCatalogoVerificando)
#include "tst_catalogo_verificando.moc"
