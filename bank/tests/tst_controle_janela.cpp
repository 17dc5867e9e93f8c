// The bank accounts window: the load (accounts, none, archive months loaded, the archive due and the
// answer to its question, a damaged company record), the navigation and the counter, insert, alter and
// delete through the window (the validation messages, the duplicate, the rename notice, the account
// current afterwards), the open-account box, the list picks, the program switch, the close question
// during an edit, and every command of the menus.
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/ui/Periodo.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "tst_janela_banco.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QWhatsThis>

namespace {

using teste::JanelaBanco;
using teste::QuandoModal;

// The first value of the query as an int. QVariant gives 0 for a null or for text that is not a
// number, so an expected 0 passes on those too; the callers here pass SELECT COUNT(*) queries,
// which return a number.
int Conta(comum::BancoDados& b, const char* sql) {
    return b.valor(QString::fromUtf8(sql)).toInt();
}

// ContasBanco plus an account the company holds none at (3, Bradesco) and one whose bank number the
// bank list lacks (4, 104). List order: 1 Banco do Brasil, 3 Bradesco, 4 Caixa D'Água, 2 Itaú.
void QuatroContas(comum::BancoDados& b) {
    teste::ContasBanco(b);
    // Account 3 has Aberta 0 with empty agency and account; account 4 has Aberta -1, stored as
    // true. The doubled apostrophe is SQL's escape, so the stored name is Caixa D'Água with a
    // single one.
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, Agencia, Conta, Aberta) "
              "VALUES (3, 'Bradesco', 'Bradesco Cobrança', 237, '', '', 0), "
              "(4, 'Caixa D''Água', 'Caixa Obras', 104, '12', '34', -1)");
    // Two movements in all, and the delete rows count on them: account 1 has cheque '0101', which
    // brings up the second question, while account 3 has '0', which does not count as a cheque.
    // Accounts 2 and 4 have none, so deleting either leaves both rows.
    b.executa("INSERT INTO BancosControle (CodigoBanco, NumCheque, Valor, Operacao, Conciliado) VALUES "
              "(1, '0101', 10, 0, 0), (3, '0', 5, 0, 0)");
}

// A company with no account but one entry in the bank list. The city has to be filled in:
// bancoDanificado shows that a NULL city makes the load fail, and then there would be no empty
// window to test.
void SemContas(comum::BancoDados& b) {
    b.executa("UPDATE DadosEmpresa SET Cidade = 'Itu'");
    b.executa("INSERT INTO BancosExistentes (NumeroBanco, NomeBanco) VALUES (1, 'Banco do Brasil')");
}

// The open-account box and the five fields as one string, so a single comparison covers the whole
// record: number, name, description, agency, account. An empty record gives "[ ] ||||", five empty
// texts joined by four bars.
QString Campos(const banco::Controle& c) {
    QStringList t;
    for (int i = 0; i < 5; ++i)
        t << c.TextoL(i)->Texto();
    return (c.ContaAberta()->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + t.join(QLatin1Char('|'));
}

// A drop-down list's entries as "a,b,c".
QString Itens(const comum::CaixaEntrada& caixa) {
    QStringList t;
    // The drop-down lists count from 1, unlike the Qt containers used elsewhere here, so the loop
    // includes Quantidade itself.
    for (int i = 1; i <= caixa.Quantidade(); ++i)
        t << caixa.Item(i);
    return t.join(QLatin1Char(','));
}

// The four buttons' enabled state as "1100".
QString Botoes(const banco::Controle& c) {
    QString s;
    // In the order first, previous, next, last. On the first of several records this gives "0011",
    // on the last "1100", in between "1111", and "0000" when there is no account.
    for (int i = 0; i < 4; ++i)
        s += c.Movimento(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Fills the fields as a user would during an edit. The box is set before the fields because it
// enables or disables agency and account. Fields 0 to 2 are written regardless; 3 and 4 only while
// enabled, so a cleared box keeps its empty values. A list of three texts is enough: value(i)
// returns an empty string past the end.
void Preenche(banco::Controle& c, const QStringList& campos, bool aberta) {
    c.ContaAberta()->setChecked(aberta);
    for (int i = 0; i < 5; ++i)
        if (c.TextoL(i)->isEnabled() || i < 3) c.TextoL(i)->DefineTexto(campos.value(i));
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, and a slot ending in _data
// supplies the rows for the one of the same name. Each test builds its own JanelaBanco, usually
// after a function that prepares the database, then drives the window through menu ids or by
// calling its handlers, and checks three places: the window, the database and the shared state in
// comum::programa() and banco::estadoBanco(). Messages, sounds, help and started programs land in
// the fakes held by the fixture.
class TstControleJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void carga_data();
    void carga();
    void bancoDanificado();
    void navegacao_data();
    void navegacao();
    void validacao_data();
    void validacao();
    void gravacao_data();
    void gravacao();
    void exclusao_data();
    void exclusao();
    void contaAberta();
    void escolhas();
    void teclado();
    void outroPC();
    void edicaoEAtivacao();
    void fecharEditando_data();
    void fecharEditando();
    void modulos();
    void periodo();
    void comandos();
    void telas();
};

// ---- Load ---------------------------------------------------------------------------------------

void TstControleJanela::carga_data() {
    // 0 accounts, 1 none, 2 archive months loaded, 3 due: Yes, 4 due: No, 5 due: Yes, the model missing
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QStringList>("titulos"); // of the messages shown
    QTest::addColumn<int>("movimentos");      // left in the register
    QTest::addColumn<bool>("edita");          // the five edit tools
    // The record shown after the load wherever there are accounts: the first one by bank name,
    // which is account 1.
    const QString bb = QStringLiteral("[x] 1|Banco do Brasil|BB Movimento|0123-4|5678-9");
    const QStringList t{QStringLiteral("Transferência para arquivo morto")};
    QTest::newRow("accounts") << 0 << "Controle Bancário"
                              << "1/2" << bb << QStringList{} << 15 << true;
    QTest::newRow("none") << 1 << "Controle Bancário"
                          << "0/0"
                          << "[ ] ||||" << QStringList{} << 0 << true;
    QTest::newRow("archive months loaded") << 2 << "Controle Bancário   [Arq. Mortos Carregados]"
                                           << "1/2" << bb << QStringList{} << 15 << false;
    // Eight reconciled movements of March leave; the open ones stay.
    QTest::newRow("archive due, Yes") << 3 << "Controle Bancário"
                                      << "1/2" << bb << t << 7 << true;
    QTest::newRow("archive due, No") << 4 << "Controle Bancário"
                                     << "1/2" << bb << t << 15 << true;
    // The month file cannot be made: reported as the load's failure, which goes on; nothing moved.
    QTest::newRow("archive due, model missing")
        << 5 << "Controle Bancário"
        << "1/2" << bb << (t + QStringList{QStringLiteral("Tratamento de Erros")}) << 15 << true;
}

// One load per row. The cases share most checks, and the blocks on caso add what is particular to
// one of them. The messages are compared as a whole list of titles, so an unexpected extra message
// fails the row just as a missing one does.
void TstControleJanela::carga() {
    QFETCH(int, caso);
    QFETCH(QString, titulo);
    QFETCH(QString, contador);
    QFETCH(QString, campos);
    QFETCH(QStringList, titulos);
    QFETCH(int, movimentos);
    QFETCH(bool, edita);
    // This function prepares the database before the window loads, so everything that decides the
    // load's course has to be set here: the accounts, the archive columns, the model file and the
    // queued answer.
    JanelaBanco j([caso](comum::BancoDados& b) {
        if (caso == 1)
            SemContas(b);
        else
            teste::RegistroBanco(b);
        if (caso == 2) b.executa("UPDATE DadosEmpresa SET Morto = -1, DataArquivoBanco = '2009-01-01'");
        // Cases 3 to 5 set a frequency of 1 and an archive date of 2009-08-23, which makes the
        // load ask its question. Yes moves the date on to 2009-08-31, as checked further down.
        if (caso >= 3) b.executa("UPDATE DadosEmpresa SET Frequencia = 1, DataArquivoBanco = '2009-08-23'");
        if (caso == 5) QFile::remove(comum::NosDados(QStringLiteral("Dados\\Arquivo Morto\\Modelo.mdb")));
        // The question comes inside the load: its answer is queued before the window exists.
        auto* mensagens = dynamic_cast<comum::teste::MensagensFalsas*>(comum::servicos().mensagens);
        // Case 4 answers No; cases 3 and 5 both answer Yes and differ in whether the model file is
        // there. The cast gives null if the installed message service is not the fake, and then
        // nothing is queued.
        if (mensagens && caso >= 3) mensagens->respostas.enqueue(caso == 4 ? comum::vb::No : comum::vb::Yes);
    });
    // Checked before the window is used: a failed QVERIFY returns from the test, so none of the
    // lines below run on a load that did not finish.
    QVERIFY(j.carregou);
    banco::Controle& c = j.controle();

    QCOMPARE(c.windowTitle(), titulo);
    QCOMPARE(j.status(3), QStringLiteral("Registro ") + contador);
    QCOMPARE(j.status(4), QStringLiteral("Usuário: "));
    QCOMPARE(Campos(c), campos);
    // 0 stands for no current account, the value the window also goes back to after the last
    // account is deleted.
    QCOMPARE(banco::estadoBanco().CodigoBancoAtual, caso == 1 ? 0 : 1);
    QCOMPARE(banco::estadoBanco().empresa.CidadeEmpresa, QStringLiteral("Itu"));
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosControle"), movimentos);
    QStringList vistos;
    for (const auto& m : j.falsos.mensagens.mostradas)
        vistos << m.titulo;
    QCOMPARE(vistos, titulos);
    // The failure is the last message, after the question. The archive date must still be the old
    // one: had it moved on with nothing archived, the eight movements would count as done while
    // still in the register.
    if (caso == 5) {
        QVERIFY(j.mensagens().last().contains(QStringLiteral("Erro ao Abrir Programa")));
        QVERIFY(j.mensagens().last().contains(QStringLiteral("modelo do arquivo morto")));
        QCOMPARE(j.banco.valor("SELECT DataArquivoBanco FROM DadosEmpresa").toDate(), QDate(2009, 8, 23));
    }
    // The date moves to the end of August although the movements that left are from March: the
    // month file is named after the movements' month, 200903, not after the day of archiving.
    if (caso == 3) {
        QCOMPARE(j.banco.valor("SELECT DataArquivoBanco FROM DadosEmpresa").toDate(), QDate(2009, 8, 31));
        QVERIFY(QFile::exists(j.dados.pasta() + QStringLiteral("Dados/Arquivo Morto/200903morto.mdb")));
    }
    for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
        QCOMPARE(j.habilitada(id), edita);
    // Save and cancel wait for an edit; the archive lock keeps them off even then.
    QVERIFY(!j.habilitada("ID_Gravar"));
    // Barra1 holds the tools for viewing and Barra2 those for an edit, and the window swaps them;
    // gravacao checks the swap both ways. After the load no edit is open, so Barra1 shows.
    QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QVERIFY(!j.habilitada("ID_Modulo3"));
    // While viewing, the frame around the fields is disabled as a whole and the number box has the
    // plain style. An insert turns the box into a drop-down list, which escolhas checks.
    QVERIFY(!c.Rotulo()->isEnabled());
    QCOMPARE(c.TextoL(0)->estilo(), comum::CaixaEntrada::Simples);
    // The lists: the accounts' names, then the bank list's by name; the list's numbers.
    if (caso != 1) {
        // Two account names followed by the four of the bank list. Item 3 is therefore the first
        // entry of the second part, which is why Banco do Brasil appears again, and its attached
        // number is the bank number 1. In the number list 33 comes before 237; sorted as text it
        // would come after.
        QCOMPARE(c.TextoL(1)->Quantidade(), 2 + 4);
        QCOMPARE(c.TextoL(1)->Item(1), QStringLiteral("Banco do Brasil"));
        QCOMPARE(c.TextoL(1)->Item(3), QStringLiteral("Banco do Brasil"));
        QCOMPARE(c.TextoL(1)->Dado(3), 1);
        QCOMPARE(Itens(*c.TextoL(0)), QStringLiteral("1,33,237,341")); // as numbers
    }
    // With no account the delete and alter tools stay enabled, and each command answers with a
    // message instead of acting. clica returning true means the command ran, not that it changed
    // anything.
    if (caso == 1) {
        QCOMPARE(Botoes(c), QStringLiteral("0000"));
        QVERIFY(j.clica("ID_Excluir"));
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Não tem nenhum registro"));
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Alterar"));
        // No account: "&Abrir atual" is off; the command itself still answers.
        c.AbrirConta();
        QCOMPARE(j.falsos.mensagens.ultima().texto, QStringLiteral("Nenhum banco escolhido"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum Banco"));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    }
    // With archive months loaded the lock holds at two levels: the tool is disabled, so clica
    // returns false, and InserindoConta itself refuses to start an edit when called directly.
    if (caso == 2) {
        QVERIFY(!j.clica("ID_Incluir"));
        c.InserindoConta(); // not even from code
        QVERIFY(!comum::programa().Editando());
    }
}

// A NULL city is taken as a damaged company record. The load stops with a message and the main
// window is not marked as loaded. The window itself is not touched here, since the load did not
// finish.
void TstControleJanela::bancoDanificado() {
    JanelaBanco j([](comum::BancoDados& b) {
        teste::ContasBanco(b);
        b.executa("UPDATE DadosEmpresa SET Cidade = NULL");
    });
    QVERIFY(!j.carregou);
    QCOMPARE(j.falsos.mensagens.ultima().texto,
             QStringLiteral("Existe erro no banco de dados.\rSerá corrigido este erro."));
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Erro no Arquivo de Dados"));
    QVERIFY(!comum::programa().PrincipalCarregado);
}

// ---- Navigation ---------------------------------------------------------------------------------

void TstControleJanela::navegacao_data() {
    // The buttons clicked, by index: 0 first, 1 previous, 2 next, 3 last. The column atual holds
    // the account's CodigoBanco, not its place: the list is ordered by name, 1, 3, 4, 2, so "4/4"
    // goes with account 2.
    QTest::addColumn<QList<int>>("cliques");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QString>("botoes");
    QTest::addColumn<qint64>("atual");
    QTest::addColumn<QString>("campos");
    QTest::addColumn<bool>("abrir");
    QTest::newRow("load: first") << QList<int>{} << "1/4"
                                 << "0011" << qint64(1) << "[x] 1|Banco do Brasil|BB Movimento|0123-4|5678-9" << true;
    QTest::newRow("next: no account held") << QList<int>{2} << "2/4"
                                           << "1111" << qint64(3) << "[ ] 237|Bradesco|Bradesco Cobrança||" << false;
    // The bank list lacks 104: shown from the account's own columns, current and openable.
    QTest::newRow("unknown bank number") << QList<int>{2, 2} << "3/4"
                                         << "1111" << qint64(4) << "[x] 104|Caixa D'Água|Caixa Obras|12|34" << true;
    QTest::newRow("last") << QList<int>{3} << "4/4"
                          << "1100" << qint64(2) << "[x] 341|Itaú|Itaú Obras|0001|9999-1" << true;
    QTest::newRow("next past the last") << QList<int>{3, 2} << "4/4"
                                        << "1100" << qint64(2) << "[x] 341|Itaú|Itaú Obras|0001|9999-1" << true;
    QTest::newRow("previous from the second")
        << QList<int>{2, 1} << "1/4"
        << "0011" << qint64(1) << "[x] 1|Banco do Brasil|BB Movimento|0123-4|5678-9" << true;
    // From 1/4 the clicks lead to 4/4, 3/4 and 4/4 again, so the last record is also reached by a
    // single step and must disable next and last just as the jump does.
    QTest::newRow("next from the last but one") << QList<int>{3, 1, 2} << "4/4"
                                                << "1100" << qint64(2) << "[x] 341|Itaú|Itaú Obras|0001|9999-1" << true;
    QTest::newRow("first") << QList<int>{3, 0} << "1/4"
                           << "0011" << qint64(1) << "[x] 1|Banco do Brasil|BB Movimento|0123-4|5678-9" << true;
}

// Calls the click handler rather than pressing the button, so a move can be tried while its button
// is disabled. In the row "next past the last" the handler itself has to stay on 4/4.
void TstControleJanela::navegacao() {
    QFETCH(QList<int>, cliques);
    QFETCH(QString, contador);
    QFETCH(QString, botoes);
    QFETCH(qint64, atual);
    QFETCH(QString, campos);
    QFETCH(bool, abrir);
    JanelaBanco j(QuatroContas);
    banco::Controle& c = j.controle();
    for (int b : cliques)
        c.Movimento_Click(b);
    QCOMPARE(j.status(3), QStringLiteral("Registro ") + contador);
    QCOMPARE(Botoes(c), botoes);
    QCOMPARE(banco::estadoBanco().CodigoBancoAtual, atual);
    QCOMPARE(Campos(c), campos);
    // The register can be opened only for an account marked as open. Account 3 has Aberta 0, so
    // moving onto it has to turn the command off, and moving on to account 4 has to turn it on
    // again.
    QCOMPARE(j.habilitada("ID_AbrirConta"), abrir);
    QCOMPARE(c.Movimento(0)->toolTip(), QStringLiteral("primeiro registro"));
    QCOMPARE(c.Movimento(3)->toolTip(), QStringLiteral("último registro"));
}

// ---- Insert and alter ---------------------------------------------------------------------------

void TstControleJanela::validacao_data() {
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<bool>("aberta");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("foco");
    // A record that passes every check. com returns a copy with one field replaced, so each row
    // has a single fault and the message can only come from that field.
    const QStringList ok = {"237", "Bradesco", "Bradesco Folha", "0456", "7788-0"};
    auto com = [&ok](int i, const QString& v) {
        QStringList c = ok;
        c[i] = v;
        return c;
    };
    QTest::newRow("number empty") << com(0, "") << true << "Preencher o número do banco" << 0;
    QTest::newRow("number with letters") << com(0, "12a") << true << "Preencher o número do banco" << 0;
    QTest::newRow("number with decimals") << com(0, "1,5") << true << "Preencher o número do banco" << 0;
    // Eleven digits, beyond the 2147483647 a 32-bit integer holds. It must be refused with the
    // same message as an empty number, not cut down to some other value.
    QTest::newRow("number out of range") << com(0, "99999999999") << true << "Preencher o número do banco" << 0;
    QTest::newRow("name of blanks") << com(1, "   ") << true << "Preencher o nome do banco" << 1;
    QTest::newRow("description empty") << com(2, "") << true << "Preencher a descrição da conta" << 2;
    // A single blank counts as empty, as it does for the name. Agency and account are required
    // only because the box is ticked; the end of validacao saves the same gap with the box
    // cleared.
    QTest::newRow("agency empty, box ticked") << com(3, " ") << true << "Preencher o numero da agência" << 3;
    QTest::newRow("account empty, box ticked") << com(4, "") << true << "Preencher o número da conta" << 4;
}

// Tries each bad record first as an insert and then as an alteration, since both must pass the
// same checks. The window is really shown and waited for, because focusWidget() reports a field
// only in an active window.
void TstControleJanela::validacao() {
    QFETCH(QStringList, campos);
    QFETCH(bool, aberta);
    QFETCH(QString, mensagem);
    QFETCH(int, foco);
    JanelaBanco j;
    banco::Controle& c = j.controle();
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    for (const bool alterando : {false, true}) {
        QVERIFY(j.clica(alterando ? "ID_Alterar" : "ID_Incluir"));
        Preenche(c, campos, aberta);
        c.TextoL(0)->DefineTexto(campos[0]); // the number box takes digits only when typed
        QVERIFY(j.clica("ID_Gravar"));
        const comum::teste::MensagemMostrada m = j.falsos.mensagens.ultima();
        QCOMPARE(m.texto, mensagem);
        QCOMPARE(m.titulo, QStringLiteral("Preencher campo"));
        QCOMPARE(m.icone(), int(comum::vb::Information));
        // The edit stays open with the focus on the field; nothing written.
        QVERIFY(alterando ? comum::programa().EstaAlterando : comum::programa().EstaInserindo);
        QCOMPARE(QApplication::focusWidget(), c.TextoL(foco)->editor());
        QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas"), 2);
        // The count of accounts alone would miss an alteration that was written. The old
        // description still being there once shows that account 1 was not changed either.
        QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas WHERE Descricao = 'BB Movimento'"), 1);
        // Cancelling brings account 1 back, which also gives the second pass of the loop the same
        // starting point as the first.
        QVERIFY(j.clica("ID_Cancelar"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(Campos(c), QStringLiteral("[x] 1|Banco do Brasil|BB Movimento|0123-4|5678-9"));
    }
    // With the box cleared, empty agency and account pass.
    QVERIFY(j.clica("ID_Incluir"));
    Preenche(c, {"237", "Bradesco", "Bradesco Folha"}, false);
    QVERIFY(j.clica("ID_Gravar"));
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas"), 3);
}

void TstControleJanela::gravacao_data() {
    QTest::addColumn<bool>("alterando");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<bool>("aberta");
    QTest::addColumn<QString>("mensagem"); // the last message, empty when none
    QTest::addColumn<int>("contas");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<int>("numeros"); // entries of the number list afterwards
    // A second account at "Banco do Brasil": the saved one is current, not the first of that name.
    QTest::newRow("insert at a known bank")
        << false << QStringList{"1", "Banco do Brasil", "BB Poupança", "", ""} << false << "" << 3 << "2/3"
        << "[ ] 1|Banco do Brasil|BB Poupança||" << 4;
    // A number the list lacks: appended to the bank list and to both drop-down lists.
    QTest::newRow("insert at a new bank")
        << false << QStringList{"104", "Caixa Econômica", "CEF Obras", "12", "34"} << true << "" << 3 << "2/3"
        << "[x] 104|Caixa Econômica|CEF Obras|12|34" << 5;
    // Names and description differ from the stored account in letter case only, and it still
    // counts as a duplicate. Unlike a missing field, a duplicate ends the insert: the window goes
    // back to account 1 at 1/2 with its stored spelling.
    QTest::newRow("insert a duplicate") << false
                                        << QStringList{"1", "banco do brasil", "BB MOVIMENTO", "0123-4", "5678-9"}
                                        << true << "Banco, Agência e Conta já cadastrado" << 2 << "1/2"
                                        << "[x] 1|Banco do Brasil|BB Movimento|0123-4|5678-9" << 4;
    // Renamed: the notice, and the account's own new name shown, not the list's for the number.
    QTest::newRow("alter with a new name") << true << QStringList{"1", "Zeta Banco", "BB Movimento", "0123-4", "5678-9"}
                                           << true << "Alteração com mudança de nome do Banco" << 2 << "2/2"
                                           << "[x] 1|Zeta Banco|BB Movimento|0123-4|5678-9" << 4;
    // The same values as a stored account, reached by an alteration, are accepted.
    QTest::newRow("alter to another's values") << true << QStringList{"341", "Itaú", "Itaú Obras", "0001", "9999-1"}
                                               << true << "Alteração com mudança de nome do Banco" << 2 << "1/2"
                                               << "[x] 341|Itaú|Itaú Obras|0001|9999-1" << 4;
}

// Follows one save from opening the edit to the list read again. The state during the edit is
// checked first, then the record is filled in and saved, and last the window, the counter and the
// database must agree.
void TstControleJanela::gravacao() {
    QFETCH(bool, alterando);
    QFETCH(QStringList, campos);
    QFETCH(bool, aberta);
    QFETCH(QString, mensagem);
    QFETCH(int, contas);
    QFETCH(QString, contador);
    QFETCH(QString, mostrado);
    QFETCH(int, numeros);
    JanelaBanco j;
    banco::Controle& c = j.controle();
    QVERIFY(j.clica(alterando ? "ID_Alterar" : "ID_Incluir"));
    QVERIFY(!c.NavegacaoVisivel());
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QVERIFY(!j.habilitada("ID_Editar"));
    QVERIFY(!j.habilitada("ID_AbrirConta")); // the register opens on a saved account only
    if (!alterando) {
        // During an insert the counter already includes the new record: two stored accounts show
        // 3/3, with empty fields.
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/3"));
        QCOMPARE(j.status(1), QStringLiteral("Inserindo novo registro"));
        QCOMPARE(Campos(c), QStringLiteral("[ ] ||||"));
    } else {
        QCOMPARE(j.status(1), QStringLiteral("Alterando Registro"));
    }
    Preenche(c, campos, aberta);
    // Clears what came before, so the message checked below comes from the save alone and an empty
    // list means it went through without any.
    j.falsos.mensagens.mostradas.clear();
    QVERIFY(j.clica("ID_Gravar"));
    QCOMPARE(j.mensagens().isEmpty() ? QString() : j.mensagens().last(), mensagem);
    QVERIFY(!comum::programa().Editando());
    QVERIFY(c.NavegacaoVisivel());
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas"), contas);
    QCOMPARE(j.status(3), QStringLiteral("Registro ") + contador);
    QCOMPARE(Campos(c), mostrado);
    QCOMPARE(c.TextoL(0)->Quantidade(), numeros);
    QCOMPARE(c.TotalRegistros, contas);
    // Three accounts mean the insert was stored; the duplicate row stays at two and is skipped.
    // The new account has the highest code, so MAX finds it, and it must be the current one even
    // when another account has the same bank name. Its last cheque number starts at "0".
    if (!alterando && contas == 3) {
        const qint64 novo = j.banco.valor("SELECT MAX(CodigoBanco) FROM BancosContas").toLongLong();
        QCOMPARE(banco::estadoBanco().CodigoBancoAtual, novo);
        QCOMPARE(j.banco.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = ?", {novo}).toString(),
                 QStringLiteral("0"));
    }
    // Only the row with an unknown bank reaches five numbers. 104 goes into its place by value
    // between 33 and 237, the name can be found in the other list, and the bank is stored once in
    // the bank list.
    if (numeros == 5) {
        QCOMPARE(Itens(*c.TextoL(0)), QStringLiteral("1,33,104,237,341"));
        QVERIFY(c.TextoL(1)->Procura(QStringLiteral("Caixa Econômica")) > 0);
        QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosExistentes WHERE NumeroBanco = 104"), 1);
    }
    if (campos[1] == QLatin1String("Zeta Banco")) {
        // The rename notice is plain information after the fact: a lone OK button and no icon. The
        // alteration is stored regardless, as the query below confirms.
        QCOMPARE(j.falsos.mensagens.ultima().botoes(), int(comum::vb::OKOnly));
        QCOMPARE(j.falsos.mensagens.ultima().icone(), 0);
        QCOMPARE(j.banco.valor("SELECT NomeBanco FROM BancosContas WHERE CodigoBanco = 1").toString(),
                 QStringLiteral("Zeta Banco"));
    }
}

// ---- Delete -------------------------------------------------------------------------------------

void TstControleJanela::exclusao_data() {
    QTest::addColumn<int>("posicao"); // account deleted, by its place in QuatroContas' list
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QStringList>("titulos"); // the questions and messages shown
    QTest::addColumn<int>("contas");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<qint64>("atual");
    QTest::addColumn<int>("movimentos"); // left in BancosControle
    QTest::addColumn<bool>("arquivado"); // account 1 has a movement in a month file
    const QString e = QStringLiteral("Excluir");
    const QString c = QStringLiteral("Banco com cheques emitidos anteriormente");
    // 3 Bradesco has a cheque "0" only: one question. The next account takes its place.
    QTest::newRow("middle, no cheque") << 2 << QList<int>{comum::vb::Yes} << QStringList{e} << 3 << "2/3" << qint64(4)
                                       << 1 << false;
    QTest::newRow("answered No") << 2 << QList<int>{comum::vb::No} << QStringList{e} << 4 << "2/4" << qint64(3) << 2
                                 << false;
    // 1 Banco do Brasil has cheque "0101": the second question.
    QTest::newRow("first, with cheques") << 1 << QList<int>{comum::vb::Yes, comum::vb::Yes} << QStringList{e, c} << 3
                                         << "1/3" << qint64(3) << 1 << false;
    QTest::newRow("with cheques, No") << 1 << QList<int>{comum::vb::Yes, comum::vb::No} << QStringList{e, c} << 4
                                      << "1/4" << qint64(1) << 2 << false;
    // Position 4 is account 2. There is no next account to take its place, so the one before it,
    // account 4, becomes current at 3/3. Account 2 had no movements, so both remain.
    QTest::newRow("the last") << 4 << QList<int>{comum::vb::Yes} << QStringList{e} << 3 << "3/3" << qint64(4) << 2
                              << false;
    // Position 0: the only account (1, with its cheque) is deleted; the window says so and empties.
    QTest::newRow("the only one") << 0 << QList<int>{comum::vb::Yes, comum::vb::Yes}
                                  << QStringList{e, c, QStringLiteral("Excluindo Nome")} << 0 << "0/0" << qint64(0) << 1
                                  << false;
    // After both questions the refusal: nothing deleted, the account still shown.
    QTest::newRow("movements in the archive") << 1 << QList<int>{comum::vb::Yes, comum::vb::Yes} << QStringList{e, c, e}
                                              << 4 << "1/4" << qint64(1) << 2 << true;
}

// Moves to the account, queues the answers in the order the questions come, deletes once, and
// compares the titles shown with the row's. The remaining checks tie the window, the shared state
// and the tables together.
void TstControleJanela::exclusao() {
    QFETCH(int, posicao);
    QFETCH(QList<int>, respostas);
    QFETCH(QStringList, titulos);
    QFETCH(int, contas);
    QFETCH(QString, contador);
    QFETCH(qint64, atual);
    QFETCH(int, movimentos);
    QFETCH(bool, arquivado);
    JanelaBanco j([posicao](comum::BancoDados& b) {
        QuatroContas(b);
        if (posicao == 0) b.executa("DELETE FROM BancosContas WHERE CodigoBanco <> 1");
    });
    banco::Controle& c = j.controle();
    // The month file is made after the load, as a copy of the model with one movement of account
    // 1. Deleting the account would leave that archived movement without its owner, and this is
    // what the refusal prevents. QFile::copy fails if the target already exists, so the check also
    // makes sure the file is new.
    if (arquivado) {
        const QString mes = c.CaminhoMorto + QStringLiteral("200903morto.mdb");
        QVERIFY(QFile::copy(c.CaminhoMorto + QStringLiteral("Modelo.mdb"), mes));
        comum::BancoDados::abre(mes)->executa(
            "INSERT INTO BancosControle (CodigoBanco, Valor, Operacao, Conciliado) VALUES (1, 5, 2, -1)");
    }
    // The load stands on the first record, so position n takes n - 1 clicks on next. Positions 0
    // and 1 take none.
    for (int i = 1; i < posicao; ++i)
        c.Movimento_Click(2);
    for (int r : respostas)
        j.falsos.mensagens.respostas.enqueue(r);
    QVERIFY(j.clica("ID_Excluir"));
    QStringList vistos;
    for (const auto& m : j.falsos.mensagens.mostradas)
        vistos << m.titulo;
    QCOMPARE(vistos, titulos);
    // Message 1 is the question about cheques. Its style must have the second button as default,
    // so pressing Enter without reading answers No and keeps the account.
    if (titulos.size() >= 2)
        QCOMPARE(j.falsos.mensagens.mostradas[1].estilo & comum::vb::DefaultButton2, int(comum::vb::DefaultButton2));
    if (arquivado) QCOMPARE(j.mensagens().last(), banco::TextoContaNoArquivoMorto());
    if (contas == 0) {
        QCOMPARE(j.mensagens().last(), QStringLiteral("Excluindo o último Registro"));
        QCOMPARE(Campos(c), QStringLiteral("[ ] ||||"));
        QCOMPARE(Botoes(c), QStringLiteral("0000"));
        QVERIFY(!j.habilitada("ID_AbrirConta"));
    }
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas"), contas);
    QCOMPARE(j.status(3), QStringLiteral("Registro ") + contador);
    QCOMPARE(banco::estadoBanco().CodigoBancoAtual, atual);
    // The place in the list is the part before the slash: "2/3" gives 2, and "0/0" gives 0 for the
    // empty window.
    QCOMPARE(c.RegistroAtual, contador.section(QLatin1Char('/'), 0, 0).toInt());
    // The deleted account's movements went with it; no movement is left without its account.
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosControle"), movimentos);
    // Position 0 is left out because its setup leaves the movement of account 3 behind without an
    // account.
    if (posicao != 0)
        QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosControle m WHERE NOT EXISTS "
                                "(SELECT 1 FROM BancosContas c WHERE c.CodigoBanco = m.CodigoBanco)"),
                 0);
}

// ---- The box, the picks, activation during an edit ----------------------------------------------

void TstControleJanela::contaAberta() {
    // The box governs agency and account during an edit. Clearing it empties and disables both but
    // sets their texts aside, and ticking it again brings them back, with what was typed in this
    // edit: 0999 and not the stored 0123-4.
    JanelaBanco j;
    banco::Controle& c = j.controle();
    // Viewing: a click changes nothing.
    c.ContaAberta()->setChecked(false);
    QCOMPARE(c.TextoL(3)->Texto(), QStringLiteral("0123-4"));
    // Shows the account again, which puts the box back as stored after the change made above.
    // Otherwise the alteration would begin with a cleared box.
    c.MostraConta();
    QVERIFY(j.clica("ID_Alterar"));
    QVERIFY(c.TextoL(3)->isEnabled());
    c.TextoL(3)->DefineTexto(QStringLiteral("0999"));
    c.ContaAberta()->setChecked(false);
    QCOMPARE(c.TextoL(3)->Texto(), QString());
    QCOMPARE(c.TextoL(4)->Texto(), QString());
    QVERIFY(!c.TextoL(3)->isEnabled() && !c.TextoL(4)->isEnabled());
    c.ContaAberta()->setChecked(true);
    QCOMPARE(c.TextoL(3)->Texto(), QStringLiteral("0999"));
    QCOMPARE(c.TextoL(4)->Texto(), QStringLiteral("5678-9"));
    // Saved with the box cleared: agency and account stored empty.
    c.ContaAberta()->setChecked(false);
    QVERIFY(j.clica("ID_Gravar"));
    // In SQL a NULL joined with || makes the whole result NULL, so "||0" also proves that both
    // columns hold empty texts and not NULL.
    QCOMPARE(j.banco.valor("SELECT Agencia || '|' || Conta || '|' || Aberta FROM BancosContas WHERE CodigoBanco = 1")
                 .toString(),
             QStringLiteral("||0"));
    QVERIFY(!j.habilitada("ID_AbrirConta"));
    // A new insert does not bring back what an earlier edit set aside.
    QVERIFY(j.clica("ID_Incluir"));
    c.ContaAberta()->setChecked(true);
    QCOMPARE(c.TextoL(3)->Texto(), QString());
    QVERIFY(j.clica("ID_Cancelar"));
}

// A pick in the number list fills name and description, and a pick in the name list fills number
// and description. The handler is called directly after the text is set, in place of a user
// choosing from the list.
void TstControleJanela::escolhas() {
    JanelaBanco j;
    banco::Controle& c = j.controle();
    // Viewing: a pick fills nothing.
    c.TextoL(0)->DefineTexto(QStringLiteral("341"));
    c.TextoL_Escolhido(0);
    QCOMPARE(c.TextoL(1)->Texto(), QStringLiteral("Banco do Brasil"));
    QVERIFY(j.clica("ID_Incluir"));
    QCOMPARE(c.TextoL(0)->estilo(), comum::CaixaEntrada::Lista);
    c.TextoL(0)->DefineSelecionado(c.TextoL(0)->Procura(QStringLiteral("341")));
    c.TextoL_Escolhido(0);
    // The bank's name goes into both the name and the description, as a first suggestion. Agency,
    // account and the box are left alone.
    QCOMPARE(Campos(c), QStringLiteral("[ ] 341|Itaú|Itaú||"));
    // A number the bank list lacks clears the name and description of the previous pick, so that
    // 999 is not left standing beside Itaú.
    c.TextoL(0)->DefineTexto(QStringLiteral("999"));
    c.TextoL_Escolhido(0);
    QCOMPARE(Campos(c), QStringLiteral("[ ] 999|||"
                                       "|"));
    // The name is found whatever its letter case, and number 237 is filled in. The text stays as
    // typed, and the description takes it as typed too, not the list's spelling.
    c.TextoL(1)->DefineTexto(QStringLiteral("bradesco"));
    c.TextoL_Escolhido(1);
    QCOMPARE(Campos(c), QStringLiteral("[ ] 237|bradesco|bradesco||"));
    QVERIFY(j.clica("ID_Cancelar"));
}

// Needs a window that is active, not just shown, because focus and keys go to the active window.
void TstControleJanela::teclado() {
    JanelaBanco j;
    banco::Controle& c = j.controle();
    c.show();
    c.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&c));
    QVERIFY(j.clica("ID_Alterar"));
    // A field entered has its whole text selected, so typing replaces it.
    c.TextoL(2)->editor()->setFocus();
    // The selection may come after the focus event has been handled, so QTRY_COMPARE keeps running
    // the event loop until the text matches or its time runs out.
    QTRY_COMPARE(c.TextoL(2)->editor()->selectedText(), QStringLiteral("BB Movimento"));
    // Enter on the box moves on as Tab does.
    c.ContaAberta()->setFocus();
    QTest::keyClick(c.ContaAberta(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), c.TextoL(0)->editor());
    // Enter moved the focus without changing the tick; toggling it would have emptied agency and
    // account.
    QVERIFY(c.ContaAberta()->isChecked());
    QTRY_COMPARE(c.TextoL(0)->editor()->selectedText(), QStringLiteral("1"));
    QVERIFY(j.clica("ID_Cancelar"));
}

// Another PC deletes the account shown.
void TstControleJanela::outroPC() {
    JanelaBanco j;
    banco::Controle& c = j.controle();
    // An alteration begun before: the save fails with nothing written and the edit kept; the cancel
    // re-reads the list without it.
    QVERIFY(j.clica("ID_Alterar"));
    c.TextoL(2)->DefineTexto(QStringLiteral("BB Novo"));
    // The row goes through the database directly, without the window knowing, while its alteration
    // is open. The save has to notice that there is no row left to update.
    j.banco.executa("DELETE FROM BancosContas WHERE CodigoBanco = 1");
    QVERIFY(j.clica("ID_Gravar"));
    // Nothing written, said once; the edit ends on the list read again without it.
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro excluído"));
    QCOMPARE(j.falsos.mensagens.ultima().texto,
             QStringLiteral("Este registro foi excluído em outro computador.\rAs alterações não foram gravadas."));
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas"), 1);
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
    QCOMPARE(banco::estadoBanco().CodigoBancoAtual, 2);
    QCOMPARE(Campos(c), QStringLiteral("[x] 341|Itaú|Itaú Obras|0001|9999-1"));
    // While viewing: coming back to the window shows it gone, and nothing can work on it.
    j.banco.executa("DELETE FROM BancosContas WHERE CodigoBanco = 2");
    // Activation is what makes the window read the list again while viewing, so the test calls its
    // handler in place of switching windows. Without that step the deleted account would stay on
    // screen as the current one.
    c.Ativando();
    QCOMPARE(Campos(c), QStringLiteral("[ ] ||||"));
    QCOMPARE(banco::estadoBanco().CodigoBancoAtual, 0);
    QVERIFY(!j.habilitada("ID_AbrirConta"));
    j.falsos.mensagens.mostradas.clear();
    // The three commands are tried in turn on an empty window, and the message list is compared in
    // the same order. AbrirConta is called directly because its tool is disabled, while alter and
    // delete are still reachable from the menu.
    c.AbrirConta();
    QVERIFY(j.clica("ID_Alterar"));
    QVERIFY(j.clica("ID_Excluir"));
    QCOMPARE(j.mensagens(),
             (QStringList{QStringLiteral("Nenhum banco escolhido"), QStringLiteral("Não tem nenhum registro"),
                          QStringLiteral("Não tem nenhum registro")}));
    QVERIFY(!comum::programa().Editando());
}

// Activation reads the list again while viewing, but during an edit it must leave the fields
// alone, or closing a message box would wipe what has been typed.
void TstControleJanela::edicaoEAtivacao() {
    JanelaBanco j;
    banco::Controle& c = j.controle();
    QVERIFY(j.clica("ID_Incluir"));
    Preenche(c, {"237", "Bradesco", "Bradesco Folha"}, false);
    // A dialog closing over the edit (the about box, a message) activates the window again.
    c.Ativando();
    QCOMPARE(Campos(c), QStringLiteral("[ ] 237|Bradesco|Bradesco Folha||"));
    QVERIFY(comum::programa().EstaInserindo);
    QVERIFY(!c.NavegacaoVisivel());
    // Esc cancels the edit: the account current before comes back.
    QTest::keyClick(c.TextoL(2)->editor(), Qt::Key_Escape);
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(Campos(c), QStringLiteral("[x] 1|Banco do Brasil|BB Movimento|0123-4|5678-9"));
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/2"));
    // Cancelling an insert with no account left shows 0/0.
    JanelaBanco vazia(SemContas);
    QVERIFY(vazia.clica("ID_Incluir"));
    QVERIFY(vazia.clica("ID_Cancelar"));
    QCOMPARE(vazia.status(3), QStringLiteral("Registro 0/0"));
    QCOMPARE(Campos(vazia.controle()), QStringLiteral("[ ] ||||"));
}

// ---- Closing and the program switch -------------------------------------------------------------

void TstControleJanela::fecharEditando_data() {
    QTest::addColumn<QString>("como"); // ID_Sair or a module
    QTest::newRow("Sair") << "ID_Sair";
    QTest::newRow("module") << "ID_Modulo9";
}

// Both ways out ask the same question during an edit. The first round answers No and must leave
// everything as it was; the second answers Yes and closes without saving. The same command is used
// twice, so a refusal must not block the next attempt.
void TstControleJanela::fecharEditando() {
    QFETCH(QString, como);
    JanelaBanco j;
    banco::Controle& c = j.controle();
    c.show();
    QVERIFY(j.clica("ID_Alterar"));
    c.TextoL(2)->DefineTexto(QStringLiteral("BB Novo"));
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    QVERIFY(j.clica(como));
    const comum::teste::MensagemMostrada m = j.falsos.mensagens.ultima();
    QCOMPARE(m.texto, QStringLiteral("Quer sair do programa?"));
    QCOMPARE(m.titulo, QStringLiteral("Finalizando"));
    // Compared as the whole style, so any other flag would fail too. No is the default button,
    // which keeps the edit open if the question is answered by reflex.
    QCOMPARE(m.estilo, comum::vb::YesNo | comum::vb::DefaultButton2 | comum::vb::Question);
    QVERIFY(c.isVisible());
    QVERIFY(comum::programa().EstaAlterando);
    QCOMPARE(c.TextoL(2)->Texto(), QStringLiteral("BB Novo"));
    QVERIFY(j.falsos.programas.iniciados.isEmpty());
    // Answering No must also drop the chosen module. Left set, it could make a later plain exit
    // start that program.
    QCOMPARE(comum::programa().ModuloEscolhido, 0);
    j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    QVERIFY(j.clica(como));
    QVERIFY(!c.isVisible());
    // Nothing of the edit was saved (the window closed the run's database).
    auto outra = j.dados.abre();
    QCOMPARE(Conta(*outra, "SELECT COUNT(*) FROM BancosContas WHERE Descricao = 'BB Novo'"), 0);
    QCOMPARE(j.falsos.programas.iniciados.size(), como == QLatin1String("ID_Sair") ? 0 : 1);
}

// Switching to another module closes this window and starts one program. A disabled module's tool
// does nothing, and with no edit open the window closes without the question.
void TstControleJanela::modulos() {
    JanelaBanco j;
    banco::Controle& c = j.controle();
    c.show();
    QVERIFY(!j.clica("ID_Modulo3"));
    QVERIFY(j.clica("ID_Modulo2"));
    QVERIFY(!c.isVisible());
    QCOMPARE(j.falsos.programas.iniciados.size(), 1);
    QVERIFY(j.falsos.programas.iniciados[0].first.contains(QStringLiteral("Contas")));
    // Viewing: no question.
    QVERIFY(j.falsos.mensagens.mostradas.isEmpty());
}

// ---- The frequency dialog -----------------------------------------------------------------------

void TstControleJanela::periodo() {
    // The index of each option is the value stored in Frequencia. Cancel leaves the column as it
    // was, and OK writes the ticked option. The first two dialogs are in blocks of their own, so
    // each is gone before the next one reads the column.
    JanelaBanco j;
    {
        banco::Periodo p(j.banco, j.janela.get());
        QCOMPARE(p.windowTitle(), QStringLiteral("Freqüencia de arquivamento"));
        QVERIFY(p.Opcao(1)->isChecked()); // the blank database's
        p.Opcao(3)->setChecked(true);
        p.Cancela();
        QCOMPARE(j.banco.valor("SELECT Frequencia FROM DadosEmpresa").toInt(), 1);
    }
    {
        banco::Periodo p(j.banco, j.janela.get());
        p.Opcao(0)->setChecked(true);
        p.Confirma();
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(j.banco.valor("SELECT Frequencia FROM DadosEmpresa").toInt(), 0);
    }
    // An empty column: no option ticked, OK stores nothing.
    j.banco.executa("UPDATE DadosEmpresa SET Frequencia = NULL");
    banco::Periodo p(j.banco, j.janela.get());
    for (int i = 0; i < 4; ++i)
        QVERIFY(!p.Opcao(i)->isChecked());
    p.Confirma();
    QVERIFY(j.banco.valor("SELECT Frequencia FROM DadosEmpresa").isNull());
    // Shown modally on the run's database.
    QuandoModal([](QWidget* w) {
        auto* d = qobject_cast<banco::Periodo*>(w);
        if (!d) {
            if (w) w->close();
            return;
        }
        d->Opcao(2)->setChecked(true);
        d->Confirma();
    });
    QVERIFY(banco::Periodo::Mostra(j.janela.get()));
    QCOMPARE(j.banco.valor("SELECT Frequencia FROM DadosEmpresa").toInt(), 2);
}

// ---- Every command ------------------------------------------------------------------------------

void TstControleJanela::comandos() {
    // Runs every command once through its menu id. marca notes the id and roda runs it, so the
    // list at the end can show that no tool was left out.
    JanelaBanco j(teste::RegistroBanco);
    banco::Controle& c = j.controle();
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QStringList feitos;
    QObject::connect(&c, &banco::Controle::comandoExecutado, [&feitos](const QString& f) { feitos << f; });
    // Runs one command and checks that the window reported that id exactly once and that at least
    // one more click sound was played. feitos is emptied first so that only this command counts. A
    // failed check here returns from the lambda alone: it marks the test as failed, but the
    // commands after it still run.
    const auto roda = [&](const QString& id) {
        const int sons = int(j.sons().filter(QStringLiteral("mousecli")).size());
        feitos.clear();
        QVERIFY2(j.clica(id), qPrintable(id));
        QCOMPARE(feitos, QStringList{id});
        QVERIFY2(int(j.sons().filter(QStringLiteral("mousecli")).size()) >= sons + 1, qPrintable(id));
    };
    QStringList vistos;
    const auto marca = [&](const char* id) {
        vistos << QString::fromUtf8(id);
        roda(QString::fromUtf8(id));
    };

    // Hover texts and descriptions.
    QCOMPARE(j.menu().TextoStatus(QStringLiteral("ID_Incluir")), QStringLiteral("Incluir novo registro"));
    QCOMPARE(j.menu().TextoStatus(QStringLiteral("ID_EnviarMail")),
             QStringLiteral("Para enviar um comentário, sugestão, critíca"));
    QCOMPARE(j.menu().Acao(QStringLiteral("ID_AbrirConta"))->toolTip(),
             QStringLiteral("Abrir uma conta bancária existente"));
    QCOMPARE(j.menu().Legenda(QStringLiteral("ID_AbrirConta")), QStringLiteral("&Abrir atual"));

    // The register, opened modally on the account shown, then the account shown again.
    bool aberto = false;
    qint64 contaAberta = 0;
    // The callback runs while the register is open, which is the moment to note the current
    // account. The class is checked by name through the meta-object, so its header is not needed
    // here.
    QuandoModal([&](QWidget* w) {
        aberto = w && w->inherits("banco::Transacao");
        contaAberta = banco::estadoBanco().CodigoBancoAtual;
        if (w) w->close();
    });
    marca("ID_AbrirConta");
    QVERIFY(aberto);
    QCOMPARE(contaAberta, 1);
    QCOMPARE(j.status(3), QStringLiteral("Registro 1/2"));

    marca("ID_Incluir");
    QVERIFY(comum::programa().EstaInserindo);
    marca("ID_Cancelar");
    QVERIFY(!comum::programa().Editando());
    // An alteration saved with nothing changed goes through, and the number of accounts stays at
    // two.
    marca("ID_Alterar");
    marca("ID_Gravar");
    QVERIFY(!comum::programa().Editando());
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas"), 2);
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    marca("ID_Excluir");
    QCOMPARE(j.mensagens().last(), QStringLiteral("Apaga todos registros desta conta bancária?"));
    QCOMPARE(Conta(j.banco, "SELECT COUNT(*) FROM BancosContas"), 2);

    // Each help command and the topic it must open. The record of opened help is emptied before
    // each one, so exactly one entry is expected.
    const struct {
        const char* id;
        int topico;
    } ajudas[] = {{"ID_AjudadoPrograma", 100}, {"ID_ConteúdoeÍndice", 100}, {"ID_Checarnova", 31020}};
    for (const auto& a : ajudas) {
        j.falsos.ajuda.abertas.clear();
        marca(a.id);
        QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
        QCOMPARE(j.falsos.ajuda.abertas[0].second, a.topico);
    }
    // This is still the entry of the last command in the table, ID_Checarnova, which opens a help
    // file of its own. F1 below opens the program's main one.
    QCOMPARE(j.falsos.ajuda.abertas[0].first.endsWith(QStringLiteral("Sobre o Sistema.chm")), true);
    j.falsos.ajuda.abertas.clear();
    QTest::keyClick(&c, Qt::Key_F1);
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    QVERIFY(j.falsos.ajuda.abertas[0].first.endsWith(QStringLiteral("Quiroza.chm")));

    marca("ID_Oqueéisto?");
    QVERIFY(QWhatsThis::inWhatsThisMode());
    // The mode has to be ended by hand: while it is on, Qt takes the next click as a request for
    // help on the thing clicked.
    QWhatsThis::leaveWhatsThisMode();
    const int urls = int(j.falsos.programas.urls.size());
    marca("ID_EnviarMail");
    QCOMPARE(int(j.falsos.programas.urls.size()), urls + 1);
    aberto = false;
    QuandoModal([&aberto](QWidget* w) {
        aberto = w != nullptr;
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    marca("ID_SobreoPrograma");
    QVERIFY(aberto);

    // Every tool of the table was run but the ones that end the program, which run last.
    marca("ID_Sair");
    QVERIFY(!c.isVisible());
    // A completeness check: every id in the menu table must have been run above, apart from menus,
    // bars and the module switches, which modulos and fecharEditando cover. A tool added to the
    // table fails here until a marca for it is added.
    for (const QString& id : j.menu().Ids()) {
        if (j.menu().Menu(id) || j.menu().Barra(id) || id.startsWith(QLatin1String("ID_Modulo"))) continue;
        QVERIFY2(vistos.contains(id), qPrintable(id));
    }
}

// ---- How it looks -------------------------------------------------------------------------------

void TstControleJanela::telas() {
    // Checks the layout by geometry at a roomy size and at the smallest one allowed, and saves
    // pictures for looking at by eye. Nothing compares the pictures.
    JanelaBanco j(QuatroContas);
    banco::Controle& c = j.controle();
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    const auto* dica = c.Status()->findChild<QLabel*>(QStringLiteral("Painel1"));
    QVERIFY(dica);
    // Every text panel 1 may have to show: the fixed ones named here and the hover text of each
    // command. The longest of them decides whether the panel is wide enough at the minimum size.
    QStringList dicas{comum::BarraStatus::TextoPadrao(), QStringLiteral("Inserindo novo registro"),
                      QStringLiteral("Alterando Registro"), QStringLiteral("Dados sobre o programa")};
    for (const QString& id : j.menu().Ids())
        if (!j.menu().TextoStatus(id).isEmpty()) dicas << j.menu().TextoStatus(id);
    for (const QSize tamanho : {QSize(1280, 900), c.minimumSize()}) {
        const QString nome = tamanho == QSize(1280, 900) ? QStringLiteral("1280") : QStringLiteral("minimo");
        c.resize(tamanho);
        QApplication::processEvents();
        // The window may refuse a size, for instance if its contents need more room, and then the
        // checks below would measure something else.
        QCOMPARE(c.size(), tamanho);
        c.grab().save(QStringLiteral("/tmp/controle_%1.png").arg(nome));
        // The panel whole, the buttons under it, both bands' tools without an overflow arrow.
        QVERIFY2(c.centralWidget()->rect().contains(c.Pasta()->geometry()), qPrintable(nome));
        // QRect::bottom() is the last row inside the rectangle, so the row directly below it is
        // bottom() + 1: the buttons touch the panel with no gap or overlap.
        QCOMPARE(c.Movimento(0)->y(), c.Pasta()->geometry().bottom() + 1);
        for (int i = 0; i < 4; ++i) {
            // Multiplied before dividing, so the remainder is spread over the buttons and no gap
            // builds up at the right. A width of 1002 gives offsets 0, 250, 501 and 751.
            QCOMPARE(c.Movimento(i)->x(), c.Pasta()->x() + c.Pasta()->width() * i / 4);
            QVERIFY2(c.centralWidget()->rect().contains(c.Movimento(i)->geometry()), qPrintable(nome));
        }
        // A toolbar narrower than its size hint hides the tools that do not fit behind an arrow.
        QVERIFY2(j.menu().Barra(QStringLiteral("Barra1"))->width() >=
                     j.menu().Barra(QStringLiteral("Barra1"))->sizeHint().width(),
                 qPrintable(nome));
        // Every hint whole in panel 1.
        for (const QString& d : dicas)
            QVERIFY2(dica->fontMetrics().horizontalAdvance(d) <= dica->contentsRect().width(),
                     qPrintable(nome + QStringLiteral(": ") + d));
    }
    // The geometry of each control is relative to its parent, so containment is checked one level
    // at a time: the frame in the panel, then fields and labels in the frame. A size hint no wider
    // than the control means its text is not cut off.
    QVERIFY(c.Pasta()->rect().contains(c.Rotulo()->geometry()));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(c.Rotulo()->rect().contains(c.TextoL(i)->geometry()));
        QVERIFY(c.Rotulo()->rect().contains(c.Legenda(i)->geometry()));
        QVERIFY(c.Legenda(i)->sizeHint().width() <= c.Legenda(i)->width());
        QVERIFY(!c.TextoL(i)->geometry().intersects(c.ContaAberta()->geometry()));
    }
    QVERIFY(c.ContaAberta()->sizeHint().width() <= c.ContaAberta()->width());
    QVERIFY(!c.TextoL(3)->geometry().intersects(c.TextoL(4)->geometry()));
    // Two steps lead to account 4, whose bank number the bank list lacks, so the picture of the
    // edit shows that less usual record. Barra2 can be measured only during an edit, when it takes
    // the place of Barra1.
    c.Movimento_Click(2);
    c.Movimento_Click(2);
    QVERIFY(j.clica("ID_Alterar"));
    QApplication::processEvents();
    c.grab().save(QStringLiteral("/tmp/controle_alterando.png"));
    QVERIFY2(j.menu().Barra(QStringLiteral("Barra2"))->width() >=
                 j.menu().Barra(QStringLiteral("Barra2"))->sizeHint().width(),
             "Barra2");
    QVERIFY(j.clica("ID_Cancelar"));
    banco::Periodo p(j.banco, &c);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.grab().save(QStringLiteral("/tmp/controle_periodo.png"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(p.Flamula()->rect().contains(p.Opcao(i)->geometry()));
    for (int i = 0; i < 2; ++i)
        QVERIFY(p.rect().contains(p.Botao(i)->geometry()));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstControleJanela)
#include "tst_controle_janela.moc"
