// The mix program's error reporter: the block in Dados\Erros.txt on a fixed clock, the box after
// it, a new and an existing log, an unwritable one, and the error taken from the trap.
#include "core/BancoDados.h"
#include "core/ErroTraco.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/TextoWindows.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QDir>
#include <QFile>
#include <QtTest>

// Drives the error reporter through fakes and a test data folder, then reads back what it left:
// the log text through LeLog and the boxes in falsos.mensagens.mostradas. The cases that report an
// error share one order: install the fakes, create the folder, make the program use it with
// usaNoPrograma, and then call MostraErro. The program title that init sets is shared state, since
// the log block and the box both print it. The date format has a table of its own, because the log
// block starts with that text.
class TesteErroTraco : public QObject {
    Q_OBJECT

    static QString LeLog(const QString& caminho) {
        // The file is opened without QIODevice::Text, so the CR LF pairs arrive as they stand on
        // disk and can be compared with text joined by "\r\n".
        QFile f(caminho);
        // A log that is missing or cannot be opened reads as an empty string, so the caller's
        // comparison fails with a readable difference.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return comum::DeTexto(f.readAll());
    }

private Q_SLOTS:
    // QtTest runs this before each test function and each data row, so the title in the expected
    // texts does not depend on what ran earlier.
    void init() { comum::programa().identidade.titulo = QStringLiteral("Traços de Concreto"); }

    void data_com_mes_por_extenso_data() {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("esperado");
        // Day and hour are padded to two digits, the month name is in small letters, and two
        // blanks part date from time: 5 March 2009 at 14:07 gives "05/março/2009  14:07".
        QTest::newRow("março, à tarde") << QDateTime(QDate(2009, 3, 5), QTime(14, 7)) << "05/março/2009  14:07";
        // Midnight prints as 00:00 and belongs to the day that begins, so the date stays on the
        // 31st.
        QTest::newRow("meia-noite de dezembro")
            << QDateTime(QDate(2010, 12, 31), QTime(0, 0)) << "31/dezembro/2010  00:00";
    }
    void data_com_mes_por_extenso() {
        QFETCH(QDateTime, momento);
        QFETCH(QString, esperado);
        QCOMPARE(tracos::DataErroTraco(momento), esperado);
    }

    void novo_log_recebe_cabecalho_e_o_proximo_so_o_bloco() {
        comum::teste::InstalaFalsos falsos;
        // The clock stands still, so both blocks carry the same minute and the expected text can
        // be a constant.
        falsos.relogio.momento = QDateTime(QDate(2009, 3, 5), QTime(14, 7));
        comum::teste::PastaDadosTeste dados;
        dados.usaNoPrograma();
        const QString log = dados.pasta() + QStringLiteral("Dados/Erros.txt");
        // The first call must find no log, because the heading line is expected just once, at the
        // creation of the file.
        QFile::remove(log);

        tracos::MostraErro(QStringLiteral("Ordenar Traços"), 3021, QStringLiteral("Nenhum registro corrente."));
        // An empty routine name still prints its label, "Rotina: ", so the block keeps its seven
        // lines.
        tracos::MostraErro(QString(), 5, QStringLiteral("Chamada inválida"));

        // The version line is asked from the program, so a new version number does not break the
        // comparison.
        const QString versao = comum::VersaoSimples();
        // The two empty strings at the end make the text finish in "\r\n\r\n": the last line of a
        // block is closed and one blank line follows it. The single empty string between the
        // blocks is that same blank line.
        const QString esperado = QStringList{QStringLiteral("***** NAO APAGUE AS LINHAS ABAIXO *****"),
                                             QString(),
                                             QStringLiteral("05/março/2009  14:07"),
                                             QStringLiteral("Usuário: "),
                                             QStringLiteral("Programa: Traços de Concreto"),
                                             QStringLiteral("Rotina: Ordenar Traços"),
                                             versao,
                                             QStringLiteral("Erro número: 3021"),
                                             QStringLiteral("Descrição: Nenhum registro corrente."),
                                             QString(),
                                             QStringLiteral("05/março/2009  14:07"),
                                             QStringLiteral("Usuário: "),
                                             QStringLiteral("Programa: Traços de Concreto"),
                                             QStringLiteral("Rotina: "),
                                             versao,
                                             QStringLiteral("Erro número: 5"),
                                             QStringLiteral("Descrição: Chamada inválida"),
                                             QString(),
                                             QString()}
                                     .join(QStringLiteral("\r\n"));
        // The whole file is compared, so a heading repeated by the second call or a block written
        // over the first would show.
        QCOMPARE(LeLog(log), esperado);

        QCOMPARE(falsos.mensagens.mostradas.size(), 2);
        const auto& m = falsos.mensagens.mostradas.first();
        QCOMPARE(m.titulo, QStringLiteral("Tratamento de Erros"));
        QCOMPARE(m.icone(), int(comum::vb::Critical));
        // The box parts its lines with a lone CR, where the log uses CR LF, and it leaves out the
        // date, user and program lines of the block.
        QCOMPARE(m.texto, QStringList({QStringLiteral("Erro no Programa Traços de Concreto. Informe as seguintes"),
                                       QStringLiteral("informações do erro ao desenvolvedor :"), QString(),
                                       QStringLiteral("Rotina em que houve o erro: Ordenar Traços"), versao,
                                       QStringLiteral("Erro número: 3021"),
                                       QStringLiteral("Descrição: Nenhum registro corrente.")})
                              .join('\r'));
        // Sections count from 0, so section 3 is the fourth line of the box: two lines of
        // introduction, a blank one, then the routine.
        QCOMPARE(falsos.mensagens.mostradas.last().texto.section('\r', 3, 3),
                 QStringLiteral("Rotina em que houve o erro: "));
    }

    void log_que_nao_se_escreve_ainda_mostra_a_caixa() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        dados.usaNoPrograma();
        // A folder where the log file should be: nothing can be written there.
        const QString log = dados.pasta() + QStringLiteral("Dados/Erros.txt");
        // A file of that name has to go first, as mkpath cannot create a folder where a file
        // stands.
        QFile::remove(log);
        QVERIFY(QDir().mkpath(log));
        tracos::MostraErro(QStringLiteral("Inserindo"), 13, QStringLiteral("Tipos incompatíveis"));
        // Exactly one box: the failed write to the log brings no message of its own.
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QVERIFY(falsos.mensagens.ultima().texto.contains(QStringLiteral("Rotina em que houve o erro: Inserindo")));
    }

    void erro_em_curso_da_o_numero_e_a_descricao() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        dados.usaNoPrograma();
        try {
            throw comum::ErroBanco(3022, QStringLiteral("Valor duplicado."));
        } catch (const comum::ErroBanco&) {
            // The call with the routine alone has to stand inside the handler, because the number
            // and the description come from the exception being handled, and outside the catch
            // there is none.
            tracos::MostraErro(QStringLiteral("Erro de Validade\r\nValor duplicado."));
        }
        const QString texto = falsos.mensagens.ultima().texto;
        QVERIFY(texto.contains(QStringLiteral("Erro número: 3022")));
        QVERIFY(texto.contains(QStringLiteral("Descrição: Valor duplicado.")));
        // The routine's line break is kept as given: the block spans one more physical line.
        const QString log = LeLog(dados.pasta() + QStringLiteral("Dados/Erros.txt"));
        QVERIFY(log.contains(QStringLiteral("Rotina: Erro de Validade\r\nValor duplicado.\r\nVersão")));
    }
};

QTEST_MAIN(TesteErroTraco)
#include "tst_erro_traco.moc"
