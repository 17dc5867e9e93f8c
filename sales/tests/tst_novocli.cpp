// The quick customer and seller entry: insertion and completion with their captions, the
// activity and city steps, the copies to the second address, the natural-person switch, Enter,
// the refusals (a name not found, a name already held) and what the sales lists receive.
#include "core/RezoveBas.h"
#include "testing/Campos.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/NovoCli.h"
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlRecord>

using comum::teste::PerdeFoco;
using comum::teste::Vezes;
using ::teste::JanelaVendas;
using vendas::NovoCli;

namespace {

// The usual window data plus an activity per kind and a complete seller and customer to complete.
void Dados(comum::BancoDados& b) {
    ::teste::DadosPadrao(b);
    // One activity per kind: Tipo 0 goes with customers and Tipo 2 with sellers, so a test can
    // check that the dialog lists the one and leaves out the other.
    b.executa("INSERT INTO Atividades (Codigo, Tipo, Nome, Marca) VALUES (901, 0, 'Construtora', 0), "
              "(902, 2, 'Representante', 0)");
    // Lins has a state and Bauru has NULL, which gives the city tests one row that can fill the
    // state box and one that has nothing to fill it with.
    b.executa("INSERT INTO Cidades (Codigo, Nome, Estado, Marca) VALUES (801, 'Lins', 'SP', 0), "
              "(802, 'Bauru', NULL, 0)");
    // Customer 501 has every listed column filled, with Marca -1 so that a save can be seen to
    // clear it. Seller 502 is mostly NULL, to check that missing values show as empty boxes. Both
    // addresses of 501 use different cities (801 and 802), so a mix-up between the two blocks
    // would show.
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, Atividade, PessoaFisica, Restricao, CGC, IE, Fone, Fax, "
              "Email, URL, EndCom, BairroCom, CepCom, CidadeCom, EstadoCom, ContatoCom, MemoCom, EndRes, BairroRes, "
              "CepRes, CidadeRes, EstadoRes, ContatoRes, MemoRes, Marca, AtrasoMedio, Ativo) VALUES "
              "(501, 0, 'Dora Dias', 901, -1, -1, '123.456.789-01', '12.345', '(014) 35 2200-0000', "
              "'(014) 99 8888-7777', 'dora@exemplo.com.br', 'www.dora.com.br', 'Rua A, 1', 'Centro', '16.400-000', "
              "801, 'SP', 'Dora', 'Paga em dia', 'Av. B, 2', 'Vila', '17.010-000', 802, 'SP', 'Zé', "
              "'Portão azul', -1, 7, -1), "
              "(502, 2, 'Vitor Vendas', 902, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
              "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, -1)");
}

// Holds the sales window with its test data and short names for what the tests touch. The order of
// the members matters: w, d and b are references obtained through j, and members are initialised
// in the order they are declared, so j has to stay first.
struct Entrada {
    JanelaVendas j{Dados};
    vendas::VendForm& w = *j.janela;
    // The dialog belongs to the window and is reused by each showing, so what one showing leaves
    // behind can reach the next; some tests call abre() twice for that reason.
    NovoCli& d = vendas::NovoCliDe(*j.janela);
    comum::BancoDados& b = j.banco;

    // Opens the dialog as the window would (without its modal loop); false when it cancelled itself.
    bool abre(int tipo, bool editando, const QString& nome = {}) {
        // The dialog takes its input from these fields of the window, not from arguments, so they
        // must be set before Ativando() runs.
        w.TipoPessoa = tipo;
        w.EditandoPessoa = editando;
        w.NomeDigitado = nome;
        w.Confirmado = true; // the dialog must set it either way
        d.show();
        // Called directly because nothing here enters the modal loop. The result tells a dialog
        // ready for typing from one that gave up, as when the person to complete is not found.
        return d.Ativando();
    }
    // Reads the whole row into a map keyed by column name. With no such row the map is empty and a
    // lookup in it gives an invalid value, which converts to 0 or to an empty string.
    QVariantMap pessoa(qint64 codigo) const {
        QSqlQuery q = b.consulta("SELECT * FROM Clientes WHERE Codigo = ?", {codigo});
        QVariantMap m;
        if (!q.next()) return m;
        for (int i = 0; i < q.record().count(); ++i)
            m[q.record().fieldName(i)] = q.value(i);
        return m;
    }
    // The kind is part of the search because a customer and a seller may hold the same name. The
    // tests read 0 as "not saved".
    qint64 codigoDe(const QString& nome, int tipo) const {
        return b.valor("SELECT Codigo FROM Clientes WHERE Nome = ? AND Tipo = ?", {nome, tipo}).toLongLong();
    }
    // Runs a query for a single number, mostly a COUNT(*). Tests take such counts before and after
    // an action to show whether rows were added.
    int conta(const QString& sql, const QVariantList& p = {}) const { return b.valor(sql, p).toInt(); }
};

} // namespace

// Each test builds its own Entrada, and Qt Test runs a function once for each row of its _data
// partner, so the rows of a table do not build on one another. The program-wide flags in
// comum::programa() are outside Entrada, so a test that changes one has to put it back.
class TstNovoCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same insertion is run for both kinds; 0 is a customer and 2 a seller, the values stored
    // in the Tipo column.
    void insercao_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("cliente") << 0 << "Inserir Cliente";
        QTest::newRow("vendedor") << 2 << "Inserir Vendedor";
    }
    // Every field reaches its column as it stands (masks included); the activity and the city typed
    // in both blocks are added once and offered at once in every list that names them.
    void insercao() {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        Entrada e;
        QVERIFY(e.abre(tipo, false, "Nova Pessoa"));
        NovoCli& d = e.d;
        QCOMPARE(d.windowTitle(), titulo);
        QCOMPARE(d.Texto(0)->text(), QStringLiteral("Nova Pessoa"));
        // The name comes from NomeDigitado and cannot be edited here, so the name saved is the one
        // the sales window handed over.
        QVERIFY(d.Texto(0)->isReadOnly());
        QCOMPARE(d.Posta()->Atual(), 0);
        // the kind's activities only
        QCOMPARE(d.Combo(1)->Quantidade(),
                 e.conta("SELECT COUNT(*) FROM Atividades WHERE Tipo = ? AND Nome IS NOT NULL", {tipo}));
        QCOMPARE(Vezes(d.Combo(1), "Construtora"), tipo == 0 ? 1 : 0);
        QCOMPARE(Vezes(d.Combo(1), "Representante"), tipo == 2 ? 1 : 0);

        // The blanks around the name must be gone when it is stored: the row is looked up below as
        // exactly 'Olaria'.
        d.Combo(1)->DefineTexto("  Olaria  ");
        // This has to come before the document number is typed, because the click changes the mask
        // of Text(2). With the natural-person mask the eleven digits 12345678901 become
        // 123.456.789-01.
        d.PessoaFisica()->click();
        d.Restricao()->setChecked(true);
        d.Text(2)->DefineTexto("12345678901");
        d.Text(3)->DefineTexto("12.345-X");
        // The two literals join into twelve digits, 143522000000, which the mask turns into (014)
        // 35 2200-0000.
        d.Text(4)->DefineTexto("14352200"
                               "0000");
        d.Texto(6)->setText("nova@exemplo.com.br");
        d.Texto(7)->setText("www.nova.com.br");
        d.TextoC(0)->setText("Rua das Flores, 10");
        d.TextoC(1)->setText("Centro");
        d.CepC()->DefineTexto("16400000");
        // The billing city has blanks around it and the residential one below has none. Both must
        // lead to the same single row in Cidades.
        d.ComboCidC()->DefineTexto(" Garça ");
        d.ComboEstC()->DefineTexto("SP");
        d.TextoC(5)->setText("Ana");
        d.MemoC()->setPlainText("Entrega pela manhã");
        d.TextoR(0)->setText("Av. Brasil, 200");
        d.ComboCidR()->DefineTexto("Garça");
        d.ComboEstR()->DefineTexto("SP");
        d.MemoR()->setPlainText("Fundos");
        // Button 0 of the row is OK and button 1 is Cancelar.
        d.BotaoLinha(0)->click();

        QVERIFY(e.w.Confirmado);
        QVERIFY(!d.isVisible());
        QVERIFY(e.j.mensagens().isEmpty());
        const qint64 codigo = e.codigoDe("Nova Pessoa", tipo);
        QVERIFY(codigo > 0);
        const QVariantMap p = e.pessoa(codigo);
        const qint64 atividade =
            e.b.valor("SELECT Codigo FROM Atividades WHERE Nome = 'Olaria' AND Tipo = ?", {tipo}).toLongLong();
        const qint64 cidade = e.b.valor("SELECT Codigo FROM Cidades WHERE Nome = 'Garça'").toLongLong();
        QVERIFY(atividade > 0);
        // The city was typed in both blocks, so a count of 2 would mean that the second block
        // added it again instead of finding the row just made.
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Cidades WHERE Nome = 'Garça' AND Estado = 'SP'"), 1);
        // Checked boxes are stored as -1. Masked fields left untouched, here Fax and CepRes, are
        // stored as their blank mask and not as NULL or an empty string.
        const QVariantMap esperado{
            {"Tipo", tipo},
            {"Nome", "Nova Pessoa"},
            {"Atividade", atividade},
            {"PessoaFisica", -1},
            {"Restricao", -1},
            {"CGC", "123.456.789-01"},
            {"IE", "12.345-X"},
            {"Fone", "(014) 35 2200-0000"},
            {"Fax", "(0__) __ ____-____"},
            {"Email", "nova@exemplo.com.br"},
            {"URL", "www.nova.com.br"},
            {"EndCom", "Rua das Flores, 10"},
            {"BairroCom", "Centro"},
            {"CepCom", "16.400-000"},
            {"CidadeCom", cidade},
            {"EstadoCom", "SP"},
            {"ContatoCom", "Ana"},
            {"MemoCom", "Entrega pela manhã"},
            {"EndRes", "Av. Brasil, 200"},
            {"CepRes", "__.___-___"},
            {"CidadeRes", cidade},
            {"EstadoRes", "SP"},
            {"MemoRes", "Fundos"},
            {"Marca", 0},
        };
        // Both sides are compared as text because the database may return another numeric type
        // than the literal used here. No expected value is empty, so a column that is missing or
        // NULL fails, and the message names it.
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            QVERIFY2(p.value(it.key()).toString() == it.value().toString(),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key(), p.value(it.key()).toString())));
        // The billing district was set without the focus leaving its box, so it was not copied
        // here. An empty string and NULL both pass.
        QVERIFY(p.value("BairroRes").toString().isEmpty());

        // What the sales window's lists receive.
        comum::CaixaEntrada* lista = tipo == 0 ? e.w.ComboCli() : e.w.ComboVendedor();
        // The list of the other kind, which must not receive the new name.
        comum::CaixaEntrada* outra = tipo == 0 ? e.w.ComboVendedor() : e.w.ComboCli();
        QCOMPARE(Vezes(lista, "Nova Pessoa"), 1);
        QCOMPARE(Vezes(outra, "Nova Pessoa"), 0);
        QCOMPARE(Vezes(e.w.ComboCidade(), "Garça"), 1);
        QCOMPARE(Vezes(d.ComboCidC(), "Garça"), 1);
        QCOMPARE(Vezes(d.ComboCidR(), "Garça"), 1);
        QCOMPARE(Vezes(d.Combo(1), "Olaria"), 1);
        // Each lookup must find the person only under its own kind; the other one answers 0.
        QCOMPARE(vendas::AchandoCodigoCliente(e.b, "Nova Pessoa"), tipo == 0 ? codigo : 0);
        QCOMPARE(vendas::AchandoCodigoVendedor(e.b, "Nova Pessoa"), tipo == 2 ? codigo : 0);
    }

    void atividade_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("codigo"); // -1: a new row of that kind
        QTest::newRow("vazia: nenhuma") << 0 << "   " << qint64(0);
        QTest::newRow("existente com outra caixa") << 0 << "construtora" << qint64(901);
        QTest::newRow("existente com brancos") << 0 << "  Construtora " << qint64(901);
        // The seeded Construtora is of kind 0, so a seller with that activity needs a row of his
        // own with Tipo 2.
        QTest::newRow("mesmo nome em outro tipo") << 2 << "Construtora" << qint64(-1);
        QTest::newRow("nova com apóstrofo") << 0 << "Olaria D'Água" << qint64(-1);
    }
    void atividade() {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(qint64, codigo);
        Entrada e;
        // Counted before the dialog opens, so that a row added at any later point shows up in the
        // comparison.
        const int antes = e.conta("SELECT COUNT(*) FROM Atividades");
        QVERIFY(e.abre(tipo, false, "Nova Pessoa"));
        e.d.Combo(1)->DefineTexto(texto);
        e.d.BotaoLinha(0)->click();
        QVERIFY(e.w.Confirmado);
        // NULL converts to 0, so the row for an empty activity accepts either of them in the
        // column.
        const qint64 gravada = e.pessoa(e.codigoDe("Nova Pessoa", tipo)).value("Atividade").toLongLong();
        // From 0 up, codigo is the exact value expected in the person's row and no activity may be
        // added. With -1 the new code is not known beforehand, so the row is found through the
        // code saved with the person.
        if (codigo >= 0) {
            QCOMPARE(gravada, codigo);
            QCOMPARE(e.conta("SELECT COUNT(*) FROM Atividades"), antes);
        } else {
            QCOMPARE(e.conta("SELECT COUNT(*) FROM Atividades"), antes + 1);
            QCOMPARE(e.b.valor("SELECT Nome FROM Atividades WHERE Codigo = ? AND Tipo = ?", {gravada, tipo}).toString(),
                     texto.trimmed());
            // The new activity is offered in the dialog's own list under its trimmed name, and
            // only once.
            QCOMPARE(Vezes(e.d.Combo(1), texto.trimmed()), 1);
        }
    }

    // A known city: picking it fills its state; a state chosen replaces the stored one; an empty
    // state box keeps it.
    void cidade_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("estadoGravado");
        // Lins is stored with SP. Choosing MG and saving must rewrite the state in the city's row,
        // not only in the person's.
        QTest::newRow("estado trocado") << "Lins"
                                        << "MG"
                                        << "MG";
        QTest::newRow("estado vazio mantém") << "Lins"
                                             << ""
                                             << "SP";
        // Neither the case nor the blanks may make " lins " a new city: the person must get code
        // 801 and the count of cities must stay the same.
        QTest::newRow("caixa e brancos diferentes") << " lins "
                                                    << ""
                                                    << "SP";
    }
    void cidade() {
        QFETCH(QString, cidade);
        QFETCH(QString, estado);
        QFETCH(QString, estadoGravado);
        Entrada e;
        const int cidades = e.conta("SELECT COUNT(*) FROM Cidades");
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        e.d.ComboCidC()->DefineTexto(cidade);
        e.d.ComboEstC()->DefineTexto(estado);
        e.d.BotaoLinha(0)->click();
        QVERIFY(e.w.Confirmado);
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Cidades"), cidades);
        QCOMPARE(e.pessoa(e.codigoDe("Nova Pessoa", 0)).value("CidadeCom").toLongLong(), qint64(801));
        QCOMPARE(e.b.valor("SELECT Estado FROM Cidades WHERE Codigo = 801").toString(), estadoGravado);
        // The sales window's list keeps its one entry for Lins, even when the clerk typed the name
        // in another form.
        QCOMPARE(Vezes(e.w.ComboCidade(), "Lins"), 1);
    }

    void escolhaDaCidade_data() {
        QTest::addColumn<bool>("residencial");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("estado");
        QTest::newRow("cobrança, cidade com estado") << false << "Lins"
                                                     << "SP";
        QTest::newRow("residencial, cidade com estado") << true << "Lins"
                                                        << "SP";
        // Bauru has no state stored, so the RJ already in the box must survive the choice.
        QTest::newRow("cidade sem estado não muda") << false << "Bauru"
                                                    << "RJ";
    }
    void escolhaDaCidade() {
        QFETCH(bool, residencial);
        QFETCH(QString, cidade);
        QFETCH(QString, estado);
        Entrada e;
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        comum::CaixaEntrada* cid = residencial ? e.d.ComboCidR() : e.d.ComboCidC();
        comum::CaixaEntrada* est = residencial ? e.d.ComboEstR() : e.d.ComboEstC();
        // Both state boxes could start empty, which would hide a wrong result. Starting from RJ
        // shows whether the choice changed the box: it becomes SP for Lins and stays RJ for Bauru.
        est->DefineSelecionado(est->Procura("RJ"));
        const int pos = cid->Procura(cidade);
        QVERIFY(pos > 0);
        cid->DefineSelecionado(pos);
        // The signal is sent by hand to play the clerk's pick from the list, since filling in the
        // state is the answer to that pick.
        Q_EMIT cid->escolheu(pos);
        QCOMPARE(est->Texto(), estado);
    }

    // Leaving a billing field fills its blank counterpart; a filled one is kept; notes never copy.
    void copias() {
        Entrada e;
        NovoCli& d = e.d;
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        d.TextoC(0)->setText("Rua A");
        d.TextoC(1)->setText("Centro");
        d.TextoC(5)->setText("Ana");
        // This box is filled before the billing district is left, so "Centro" must not replace it.
        d.TextoR(1)->setText("Vila Nova");
        // A box holding only blanks counts as empty and must receive the contact "Ana".
        d.TextoR(5)->setText("   ");
        d.CepC()->DefineTexto("16400000");
        d.ComboCidC()->DefineTexto("Lins");
        d.ComboEstC()->DefineTexto("SP");
        d.MemoC()->setPlainText("nota");
        // A field of the billing block and its counterpart in the residential block share the same
        // index, so TextoC(5) is copied to TextoR(5).
        for (int i : {0, 1, 5})
            PerdeFoco(d.TextoC(i));
        PerdeFoco(d.CepC());
        // In a combo box it is the inner editor that holds the focus, so the loss of focus goes to
        // it and not to the box.
        PerdeFoco(d.ComboCidC()->editor());
        PerdeFoco(d.ComboEstC()->editor());
        PerdeFoco(d.MemoC());
        QCOMPARE(d.TextoR(0)->text(), QStringLiteral("Rua A"));
        QCOMPARE(d.TextoR(1)->text(), QStringLiteral("Vila Nova"));
        QCOMPARE(d.TextoR(5)->text(), QStringLiteral("Ana"));
        QCOMPARE(d.CepR()->Texto(), QStringLiteral("16.400-000"));
        QCOMPARE(d.ComboCidR()->Texto(), QStringLiteral("Lins"));
        QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("SP"));
        QCOMPARE(d.MemoR()->toPlainText(), QString());

        // a copy follows the billing box's last value; a box the clerk typed over keeps its text
        d.ComboCidR()->DefineTexto("Marília");
        // Second round, with new values in the billing block. The postal code and the state on the
        // other side are still untouched copies and must follow, to 11.111-111 and MG, while Vila
        // Nova and Marília were entered there and must stay.
        d.TextoC(1)->setText("Jardim");
        d.CepC()->DefineTexto("11111111");
        d.ComboCidC()->DefineTexto("Bauru");
        d.ComboEstC()->DefineTexto("MG");
        PerdeFoco(d.TextoC(1));
        PerdeFoco(d.CepC());
        PerdeFoco(d.ComboCidC()->editor());
        PerdeFoco(d.ComboEstC()->editor());
        QCOMPARE(d.TextoR(1)->text(), QStringLiteral("Vila Nova"));
        QCOMPARE(d.CepR()->Texto(), QStringLiteral("11.111-111"));
        QCOMPARE(d.ComboCidR()->Texto(), QStringLiteral("Marília"));
        QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("MG"));
        // and reaches the save even when OK comes straight from the billing box
        d.ComboEstC()->DefineTexto("RJ");
        // OK is pressed without the state box losing the focus, so the save itself has to bring
        // the copy up to date: both columns must read RJ, not the MG copied before.
        d.BotaoLinha(0)->click();
        const QVariantMap p = e.pessoa(e.codigoDe("Nova Pessoa", 0));
        QCOMPARE(p.value("EstadoCom").toString(), QStringLiteral("RJ"));
        QCOMPARE(p.value("EstadoRes").toString(), QStringLiteral("RJ"));
        QCOMPARE(p.value("CepRes").toString(), QStringLiteral("11.111-111"));
    }

    // A state is copied and stored as last chosen, and only a state the clerk chose for a city
    // changes that city's row, which every person living there shares: not one copied from the
    // billing address, filled in from the city, or shown from the record being completed.
    void estadoDasCidades_data() {
        // The name of the case picks the path taken in the test body; the next two columns are
        // what the person's row must hold, and the last two what the cities' rows must hold.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("estadoCom");
        QTest::addColumn<QString>("estadoRes");
        QTest::addColumn<QString>("recife"); // Recife's state afterwards (PE before)
        QTest::addColumn<QString>("olinda"); // Olinda's (PE before)
        // The state goes from PA to PI for Recife, and the last choice counts. The second address
        // is left blank, so it receives both city and state as copies.
        QTest::newRow("estado corrigido") << "corrigido"
                                          << "PI"
                                          << "PI"
                                          << "PI"
                                          << "PE";
        // The second address already names Olinda. It receives PI as a copy, so the person's row
        // says PI there, but Olinda's own row must stay PE.
        QTest::newRow("outra cidade com o estado copiado") << "copiado"
                                                           << "PI"
                                                           << "PI"
                                                           << "PI"
                                                           << "PE";
        // The state comes from the city itself, so there is nothing to change in any city's row.
        QTest::newRow("cidade escolhida da lista") << "escolhida"
                                                   << "PE"
                                                   << "PE"
                                                   << "PE"
                                                   << "PE";
        // The record says PA for Recife and BA for Olinda. Saving it again must keep both in the
        // person's row and leave the two cities at PE.
        QTest::newRow("completando quem tem outro estado") << "completando"
                                                           << "PA"
                                                           << "BA"
                                                           << "PE"
                                                           << "PE";
    }
    void estadoDasCidades() {
        QFETCH(QString, caso);
        QFETCH(QString, estadoCom);
        QFETCH(QString, estadoRes);
        QFETCH(QString, recife);
        QFETCH(QString, olinda);
        Entrada e;
        NovoCli& d = e.d;
        e.b.executa("INSERT INTO Cidades (Codigo, Nome, Estado, Marca) VALUES (811, 'Recife', 'PE', 0), "
                    "(812, 'Olinda', 'PE', 0)");
        // a customer saved before the fault was mended: Recife's and Olinda's with other states
        e.b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome, CidadeCom, EstadoCom, CidadeRes, EstadoRes, Marca) "
                    "VALUES (503, 0, 'Edu Eiras', 811, 'PA', 812, 'BA', 0)");
        // The two cities were written straight to the table, so they are also put in the billing
        // list by hand, where Procura() can find them.
        d.ComboCidC()->Adiciona("Recife");
        d.ComboCidC()->Adiciona("Olinda");
        // Chooses a state from the list and then leaves the box, since leaving it is what carries
        // the value to the second address.
        const auto escolheEstado = [](comum::CaixaEntrada* c, const QString& uf) {
            c->DefineSelecionado(c->Procura(uf));
            PerdeFoco(c->editor());
        };
        QString nome = "Nova Pessoa";
        if (caso == "completando") {
            nome = "Edu Eiras";
            e.w.TextoC(2)->DefineTexto(nome); // what the sales screen shows while browsing
            QVERIFY(e.abre(0, true));
            QCOMPARE(d.ComboEstC()->Texto(), QStringLiteral("PA"));
            // Only the phone is changed, so any difference in a state afterwards comes from the
            // save and not from the clerk.
            d.Text(4)->DefineTexto("81999990000");
        } else {
            QVERIFY(e.abre(0, false, nome));
            if (caso == "escolhida") {
                d.ComboCidC()->DefineSelecionado(d.ComboCidC()->Procura("Recife"));
                emit d.ComboCidC()->escolheu(d.ComboCidC()->Procura("Recife"));
                QCOMPARE(d.ComboEstC()->Texto(), QStringLiteral("PE"));
                PerdeFoco(d.ComboCidC()->editor());
                PerdeFoco(d.ComboEstC()->editor());
            } else {
                // Olinda is entered before the billing city is left; otherwise the empty box would
                // receive "Recife" as a copy.
                if (caso == "copiado") d.ComboCidR()->DefineTexto("Olinda");
                d.ComboCidC()->DefineTexto("Recife");
                PerdeFoco(d.ComboCidC()->editor());
                escolheEstado(d.ComboEstC(), "PA");
                QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("PA"));
                // Choosing a second time checks that the copy follows a correction and does not
                // stop at the first value, PA.
                escolheEstado(d.ComboEstC(), "PI");
                QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("PI"));
            }
        }
        d.BotaoLinha(0)->click();
        QVERIFY(e.w.Confirmado);
        const QVariantMap p = e.pessoa(e.codigoDe(nome, 0));
        QCOMPARE(p.value("EstadoCom").toString(), estadoCom);
        QCOMPARE(p.value("EstadoRes").toString(), estadoRes);
        QCOMPARE(p.value("CidadeCom").toInt(), 811);
        // Only these two cases have a residential city of their own. In the other two it is a copy
        // of Recife, code 811.
        QCOMPARE(p.value("CidadeRes").toInt(), caso == "copiado" || caso == "completando" ? 812 : 811);
        QCOMPARE(e.b.valor("SELECT Estado FROM Cidades WHERE Codigo = 811").toString(), recife);
        QCOMPARE(e.b.valor("SELECT Estado FROM Cidades WHERE Codigo = 812").toString(), olinda);
        // The cities were found and reused; a save that added a second Recife would make this 3.
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Cidades WHERE Nome IN ('Recife', 'Olinda')"), 2);
    }

    // The check box switches two labels and the mask of the document number together, so each
    // state is checked on all three, there and back again.
    void pessoaFisica() {
        Entrada e;
        NovoCli& d = e.d;
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        QCOMPARE(d.PessoaFisica()->text(), QStringLiteral("Pes. Física  "));
        QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPJ"));
        QCOMPARE(d.IE()->text(), QStringLiteral("Inscr.Est."));
        QCOMPARE(d.Text(2)->Mascara(), QStringLiteral("99.999.999/9999-99"));
        d.PessoaFisica()->click();
        QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPF"));
        QCOMPARE(d.IE()->text(), QStringLiteral("R.G."));
        QCOMPARE(d.Text(2)->Mascara(), QStringLiteral("999.999.999-99"));
        d.PessoaFisica()->click();
        QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPJ"));
        QCOMPARE(d.IE()->text(), QStringLiteral("Inscr.Est."));
        QCOMPARE(d.Text(2)->Mascara(), QStringLiteral("99.999.999/9999-99"));
        // the next showing starts unchecked with the company labels
        d.PessoaFisica()->click();
        // The dialog is cancelled while the box is checked. As the same object is shown again,
        // opening it has to undo the check, the labels and the mask.
        d.BotaoLinha(1)->click();
        QVERIFY(e.abre(0, false, "Outra"));
        QVERIFY(!d.PessoaFisica()->isChecked());
        QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPJ"));
        QCOMPARE(d.Text(2)->Mascara(), QStringLiteral("99.999.999/9999-99"));
    }

    // Enter moves on in every state of the sales window; on the site field it goes to the billing tab.
    void enter() {
        Entrada e;
        NovoCli& d = e.d;
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        // Neither flag is set here, so Enter must work without the sales window inserting or
        // altering a sale.
        QVERIFY(!comum::programa().EstaInserindo && !comum::programa().EstaAlterando);
        d.activateWindow();
        // QApplication::focusWidget() follows the active window only, so the checks below would
        // fail if the dialog had not become active yet.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Texto(6)->setFocus();
        QTest::keyClick(d.Texto(6), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Texto(7));
        // From the last field of the first tab, Enter has to change the tab as well as the focus:
        // tab 1 comes forward with its first field ready.
        QTest::keyClick(d.Texto(7), Qt::Key_Return);
        QCOMPARE(d.Posta()->Atual(), 1);
        QCOMPARE(QApplication::focusWidget(), d.TextoC(0));
        d.PessoaFisica()->setFocus();
        d.Posta()->DefineAtual(0);
        d.PessoaFisica()->setFocus();
        QTest::keyClick(d.PessoaFisica(), Qt::Key_Return);
        QVERIFY(!d.PessoaFisica()->isChecked()); // moved on, not toggled
        QCOMPARE(QApplication::focusWidget(), d.Restricao());
        // Enter in a masked field never saves
        d.Text(4)->setFocus();
        QTest::keyClick(d.Text(4), Qt::Key_Return);
        QVERIFY(d.isVisible());
        // A code of 0 means no row was written; a dialog still visible would not prove that by
        // itself.
        QCOMPARE(e.codigoDe("Nova Pessoa", 0), qint64(0));
        // on a button it presses it
        d.BotaoLinha(1)->setFocus();
        QTest::keyClick(d.BotaoLinha(1), Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QVERIFY(!e.w.Confirmado);
    }

    // While a sale is being inserted, entering a text field of the dialog selects its whole text,
    // so typing replaces it; the activity box is left as it is.
    void selecionaAoEntrar() {
        Entrada e;
        NovoCli& d = e.d;
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        // This flag belongs to the whole program, not to this dialog or window. It is set after
        // the dialog opens and cleared further down, so that later tests start from the normal
        // state.
        comum::programa().EstaInserindo = true;
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Texto(6)->setText("velho@exemplo.com.br");
        d.Text(4)->DefineTexto("(014) 35 2200-0000");
        // The masked field is cast to its base class so that both kinds of field fit in one list.
        for (QLineEdit* campo : {d.Texto(6), static_cast<QLineEdit*>(d.Text(4))}) {
            // The focus goes to another field first, so that each field under test really receives
            // it and does not merely keep it.
            d.Texto(7)->setFocus();
            campo->setFocus();
            // QTRY_VERIFY keeps processing events until the selection appears, so it may be made
            // after the focus event itself has been handled.
            QTRY_VERIFY(campo->hasSelectedText());
            QCOMPARE(campo->selectedText(), campo->text());
        }
        comum::programa().EstaInserindo = false;
        d.Texto(7)->setFocus();
        d.Texto(6)->setFocus();
        // Gives a delayed selection time to happen. Without the wait the check for no selection
        // could pass just because it came too early.
        QTest::qWait(20);
        QVERIFY(!d.Texto(6)->hasSelectedText());
        d.hide();
    }

    void completar_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("cliente") << 0 << "Editar Cliente";
        QTest::newRow("vendedor") << 2 << "Editar Vendedor";
    }
    // The person of the sale shown fills the fields; "OK" rewrites the row (mark cleared) and the
    // sales list keeps one entry for it.
    void completar() {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        Entrada e;
        NovoCli& d = e.d;
        const QString nome = tipo == 0 ? QStringLiteral("Dora Dias") : QStringLiteral("Vitor Vendas");
        const qint64 codigo = tipo == 0 ? 501 : 502;
        comum::CaixaEntrada* lista = tipo == 0 ? e.w.ComboCli() : e.w.ComboVendedor();
        if (tipo == 0)
            e.w.TextoC(2)->DefineTexto(nome); // what the sales screen shows while browsing
        else
            e.w.ComboVendedor()->DefineTexto(nome);
        // While browsing, the customer list is hidden and the name stands in TextoC(2), so that is
        // where the dialog must read it. For a seller the name is read from ComboVendedor.
        QVERIFY(e.w.ComboCli()->isHidden());
        // Taken before the dialog opens, to compare the saved row with it column by column.
        const QVariantMap antes = e.pessoa(codigo);
        QVERIFY(e.abre(tipo, true));
        QCOMPARE(d.windowTitle(), titulo);
        QCOMPARE(d.Texto(0)->text(), nome);
        if (tipo == 0) {
            QCOMPARE(d.Combo(1)->Texto(), QStringLiteral("Construtora"));
            QVERIFY(d.PessoaFisica()->isChecked());
            QCOMPARE(d.CNPJ()->text(), QStringLiteral("CNPF"));
            QVERIFY(d.Restricao()->isChecked());
            QCOMPARE(d.Text(2)->Texto(), QStringLiteral("123.456.789-01"));
            QCOMPARE(d.Text(3)->Texto(), QStringLiteral("12.345"));
            QCOMPARE(d.Text(4)->Texto(), QStringLiteral("(014) 35 2200-0000"));
            QCOMPARE(d.Texto(6)->text(), QStringLiteral("dora@exemplo.com.br"));
            QCOMPARE(d.ComboCidC()->Texto(), QStringLiteral("Lins"));
            QCOMPARE(d.ComboCidR()->Texto(), QStringLiteral("Bauru"));
            // The SP comes from the person's record: Bauru's own row has no state.
            QCOMPARE(d.ComboEstR()->Texto(), QStringLiteral("SP"));
            QCOMPARE(d.MemoR()->toPlainText(), QStringLiteral("Portão azul"));
            QCOMPARE(d.CepC()->Texto(), QStringLiteral("16.400-000"));
        } else {
            // The seller's address columns are NULL, so his boxes must be empty and must not show
            // a code or text left from another person.
            QCOMPARE(d.Combo(1)->Texto(), QStringLiteral("Representante"));
            QCOMPARE(d.TextoC(0)->text(), QString());
            QCOMPARE(d.ComboCidC()->Texto(), QString());
        }
        // The only field changed, so the other columns compared below must come back with the
        // value they had.
        d.Texto(7)->setText("www.novo.com.br");
        d.BotaoLinha(0)->click();
        QVERIFY(e.w.Confirmado);
        // Completing a person updates the row. A save that inserted would leave two with this
        // name.
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Clientes WHERE Nome = ?", {nome}), 1);
        const QVariantMap depois = e.pessoa(codigo);
        QCOMPARE(depois.value("URL").toString(), QStringLiteral("www.novo.com.br"));
        QCOMPARE(depois.value("Marca").toInt(), 0);
        // These two columns are not part of what is typed here. Customer 501 has 7 and -1 in them,
        // and an update that reset them would lose data kept by other parts of the program.
        QCOMPARE(depois.value("AtrasoMedio"), antes.value("AtrasoMedio"));
        QCOMPARE(depois.value("Ativo"), antes.value("Ativo"));
        // Only the customer has values in all these columns. The column's name is passed as the
        // message, so a failure says which one changed.
        if (tipo == 0)
            for (const char* c : {"CGC", "IE", "Fone", "Fax", "EndCom", "CepCom", "CidadeCom", "MemoCom", "CidadeRes",
                                  "EstadoRes", "MemoRes", "Atividade", "PessoaFisica", "Restricao"})
                QVERIFY2(depois.value(c).toString() == antes.value(c).toString(), c);
        QCOMPARE(Vezes(lista, nome), 1);
    }

    // The person changed or deleted on another PC while the entry shows it: "OK" writes nothing,
    // says which, and the entry closes without confirming.
    void completarSobreOutroPC_data() {
        QTest::addColumn<QString>("outroPc");
        QTest::addColumn<QString>("texto");
        QTest::newRow("alterado") << "UPDATE Clientes SET Email = 'outro@pc' WHERE Codigo = 501"
                                  << "Este registro foi alterado em outro computador ou programa.\r"
                                     "As alterações não foram gravadas.";
        QTest::newRow("excluído") << "DELETE FROM Clientes WHERE Codigo = 501"
                                  << "Este registro foi excluído em outro computador.\r"
                                     "As alterações não foram gravadas.";
    }
    // The order is the point of the test: the dialog reads the person, the clerk types, the row
    // changes behind it, and only then is OK pressed.
    void completarSobreOutroPC() {
        QFETCH(QString, outroPc);
        QFETCH(QString, texto);
        Entrada e;
        e.w.TextoC(2)->DefineTexto(QStringLiteral("Dora Dias"));
        QVERIFY(e.abre(0, true));
        e.d.Texto(7)->setText("www.novo.com.br");
        // Runs after abre(), so the dialog still holds the row as it was before the change or the
        // deletion.
        e.b.executa(outroPc);
        e.d.BotaoLinha(0)->click();
        QCOMPARE(e.j.falsos.mensagens.ultima().texto, texto);
        QVERIFY(!e.w.Confirmado);
        QVERIFY(!e.d.isVisible());
        // No row may carry the new address: the changed person was not overwritten and the deleted
        // one was not created again.
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Clientes WHERE URL = 'www.novo.com.br'"), 0);
    }

    void completarSemPessoa_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nome");
        // Three ways of having nobody to complete: no name at all, a name in no row, and a name
        // that exists only under the other kind.
        QTest::newRow("nenhuma venda na tela") << 0 << "";
        QTest::newRow("nome apagado por outro PC") << 0 << "Fulano";
        QTest::newRow("nome de outro tipo") << 2 << "Dora Dias";
    }
    void completarSemPessoa() {
        QFETCH(int, tipo);
        QFETCH(QString, nome);
        Entrada e;
        (tipo == 0 ? e.w.TextoC(2) : e.w.ComboVendedor())->DefineTexto(nome);
        QVERIFY(!e.abre(tipo, true));
        QVERIFY(!e.w.Confirmado);
        QVERIFY(!e.d.isVisible());
        // Exactly one message: giving up must not lead to a second one when the dialog closes.
        QCOMPARE(e.j.falsos.mensagens.mostradas.size(), 1);
        const auto& m = e.j.falsos.mensagens.ultima();
        QCOMPARE(m.texto, QStringLiteral("Nome nao existente!"));
        QCOMPARE(m.titulo, QStringLiteral("Nome não encontrado"));
        QCOMPARE(m.icone(), int(comum::vb::Information));
    }

    // A name another person of the kind holds (as the registry compares names) is refused and
    // nothing is written, not even the new activity or city; the dialog stays with what was typed.
    void duplicado_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("recusa");
        // Dora Dias is the seeded customer 501. Case and outer blanks do not make a different
        // name, but the kind does, so the last row is accepted for a seller.
        QTest::newRow("mesmo nome") << 0 << "Dora Dias" << true;
        QTest::newRow("outra caixa") << 0 << "DORA dias" << true;
        QTest::newRow("brancos nas pontas") << 0 << " Dora Dias  " << true;
        QTest::newRow("nome de um cliente para vendedor") << 2 << "Dora Dias" << false;
    }
    void duplicado() {
        QFETCH(int, tipo);
        QFETCH(QString, nome);
        QFETCH(bool, recusa);
        Entrada e;
        const int pessoas = e.conta("SELECT COUNT(*) FROM Clientes");
        const int atividades = e.conta("SELECT COUNT(*) FROM Atividades");
        const int cidades = e.conta("SELECT COUNT(*) FROM Cidades");
        QVERIFY(e.abre(tipo, false, nome));
        // Both names are new, so a save that stored them before checking the person's name would
        // show in the counts after a refusal.
        e.d.Combo(1)->DefineTexto("Nova Atividade");
        e.d.ComboCidC()->DefineTexto("Cidade Nova");
        e.d.BotaoLinha(0)->click();
        QCOMPARE(e.w.Confirmado, !recusa);
        QCOMPARE(e.d.isVisible(), recusa);
        // A refusal leaves the three tables as they were; an accepted entry adds exactly one row
        // to each.
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Clientes"), pessoas + (recusa ? 0 : 1));
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Atividades"), atividades + (recusa ? 0 : 1));
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Cidades"), cidades + (recusa ? 0 : 1));
        if (recusa) {
            const auto& m = e.j.falsos.mensagens.ultima();
            QCOMPARE(m.texto, QStringLiteral("O nome deste Cliente já existe."));
            QCOMPARE(m.titulo, QStringLiteral("Nome Existente"));
            QCOMPARE(Vezes(e.w.ComboCidade(), "Cidade Nova"), 0);
            QCOMPARE(e.d.Combo(1)->Texto(), QStringLiteral("Nova Atividade")); // nothing typed is lost
        } else {
            QVERIFY(e.j.mensagens().isEmpty());
        }
    }

    // Apostrophes and inch signs in the name, activity and city are data, never SQL.
    void aspas() {
        Entrada e;
        // The name holds an apostrophe, single inch signs and two in a row, which would end a
        // quoted text early if any query were put together from it.
        const QString nome = QStringLiteral("D'Ávila \"Tubos 3\"\" Ltda");
        QVERIFY(e.abre(0, false, nome));
        e.d.Combo(1)->DefineTexto("Olaria d'Água");
        e.d.ComboCidC()->DefineTexto("Santa Bárbara d'Oeste");
        e.d.BotaoLinha(0)->click();
        QVERIFY(e.w.Confirmado);
        // The lookup the sales window uses has to cope with the same characters, not only the
        // save.
        const qint64 codigo = vendas::AchandoCodigoCliente(e.b, nome);
        QVERIFY(codigo > 0);
        QCOMPARE(e.pessoa(codigo).value("Nome").toString(), nome);
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Atividades WHERE Nome = ?", {"Olaria d'Água"}), 1);
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Cidades WHERE Nome = ?", {"Santa Bárbara d'Oeste"}), 1);
        QCOMPARE(Vezes(e.w.ComboCli(), nome), 1);
    }

    void cancelarNaoGrava() {
        Entrada e;
        const int pessoas = e.conta("SELECT COUNT(*) FROM Clientes");
        const int atividades = e.conta("SELECT COUNT(*) FROM Atividades");
        const int cidades = e.conta("SELECT COUNT(*) FROM Cidades");
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        e.d.Combo(1)->DefineTexto("Nova Atividade");
        e.d.ComboCidC()->DefineTexto("Cidade Nova");
        e.d.BotaoLinha(1)->click();
        QVERIFY(!e.w.Confirmado);
        QVERIFY(!e.d.isVisible());
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Clientes"), pessoas);
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Atividades"), atividades);
        QCOMPARE(e.conta("SELECT COUNT(*) FROM Cidades"), cidades);
        QCOMPARE(Vezes(e.w.ComboCli(), "Nova Pessoa"), 0);
        // Esc is a cancel too
        QVERIFY(e.abre(0, false, "Nova Pessoa"));
        // Set back to true so that only reject() can account for the false checked next. QDialog
        // calls reject() when Esc is pressed.
        e.w.Confirmado = true;
        e.d.reject();
        QVERIFY(!e.w.Confirmado);
    }

    // The modal road the window takes: the dialog shows, "OK" saves and returns.
    // At the lower right of a sales window that reaches past the screen's edge (a placement from a
    // larger monitor), the dialog still stands whole on the screen, its OK row in reach.
    void inteiraNaTela() {
        Entrada e;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        // Makes the window 400 wider and 300 taller than the usable screen. On an area of 1920 by
        // 1040 it would be 2320 by 1340, with its lower right corner well outside.
        e.w.setGeometry(area.left(), area.top(), area.width() + 400, area.height() + 300);
        QVERIFY(e.abre(0, false, QStringLiteral("Novo")));
        // pos() includes the window frame, so it is paired with the size of the frame and not with
        // that of the contents.
        QVERIFY(area.contains(QRect(e.d.pos(), e.d.frameGeometry().size())));
        QVERIFY(area.contains(e.d.BotaoLinha(0)->mapToGlobal(e.d.BotaoLinha(0)->rect().bottomRight())));
        e.d.BotaoLinha(1)->click();
    }

    void modal() {
        Entrada e;
        // The same three inputs that abre() sets, given here by hand because MostraNovoCli() shows
        // the dialog itself.
        e.w.TipoPessoa = 0;
        e.w.EditandoPessoa = false;
        e.w.NomeDigitado = QStringLiteral("Pelo Modal");
        QString titulo;
        ::teste::QuandoModal([&titulo](QWidget* w) {
            // Any other modal widget is left alone; the checks after the call then fail on the
            // empty title.
            auto* d = qobject_cast<NovoCli*>(w);
            if (!d) return;
            titulo = d->windowTitle();
            d->BotaoLinha(0)->click();
        });
        // Does not return until the dialog closes, so the answer had to be arranged before this
        // call.
        e.w.MostraNovoCli();
        QCOMPARE(titulo, QStringLiteral("Inserir Cliente"));
        QVERIFY(e.w.Confirmado);
        QVERIFY(e.codigoDe("Pelo Modal", 0) > 0);
        QCOMPARE(&vendas::NovoCliDe(e.w), &e.d); // one dialog for the window's life
    }
};

// Supplies main() with a QApplication and runs the slots above. The moc file is included after it
// because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TstNovoCli)
#include "tst_novocli.moc"
