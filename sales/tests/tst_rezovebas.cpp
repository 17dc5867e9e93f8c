// The sales program's shared procedures: the name look-ups of the sale's save, the delivery
// address taken from the customer, the number written for a query, the line and product pickers,
// the status text, Enter while editing and the text selection on entry.
#include "core/RezoveBas.h"
#include "tst_vendform_janela.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/RezoveBasUi.h"
#include "ui/TeclaEnter.h"
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace comum;
using namespace comum::teste;

namespace {

// Namesakes (the first by code wins), a name held by a seller only, a customer and a seller of one
// name, and names with an apostrophe and an inch sign.
void Pessoas(BancoDados& b) {
    // Tipo 0 rows are the ones found as customers and Tipo 2 rows as sellers. The two names
    // holding quote marks are bound as parameters, so they reach the table without escaping inside
    // the SQL text.
    b.executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (11, 0, 'Ana Souza'), (12, 0, 'Ana Souza'), "
              "(13, 2, 'Vera Vendas'), (14, 0, 'Bruno Lima'), (15, 2, 'Bruno Lima'), (16, 0, ?), (17, 0, ?)",
              {QStringLiteral("D'Ávila Construções"), QStringLiteral("Tubo 3\" Ltda")});
}

// Sets the two program-wide editing flags for the length of a scope. It does not remember earlier
// values: on leaving, both flags become false, so two of these must not be nested.
struct Editando {
    Editando(bool inserindo, bool alterando) {
        programa().EstaInserindo = inserindo;
        programa().EstaAlterando = alterando;
    }
    // QCOMPARE and QVERIFY leave the test function with a return when they fail. Clearing the
    // flags here keeps a failed row from handing its editing state to the next one.
    ~Editando() {
        programa().EstaInserindo = false;
        programa().EstaAlterando = false;
    }
};

// A shown, active window with two fields and a button, the first field focused.
struct Formulario {
    // Must stay the first member: the initialisers below run in declaration order and pass its
    // address as the parent. It also owns the fields and the button, which are therefore not
    // deleted by hand.
    QWidget janela;
    QLineEdit* primeiro = new QLineEdit(&janela);
    QLineEdit* segundo = new QLineEdit(&janela);
    QPushButton* botao = new QPushButton(QStringLiteral("Novo Item"), &janela);
    int cliques = 0;
    Formulario() {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(primeiro);
        l->addWidget(segundo);
        l->addWidget(botao);
        // The lambda keeps a pointer to this object to count clicks, so the object has to stay
        // where it was built. Using the window as context ends the connection together with the
        // window.
        QObject::connect(botao, &QPushButton::clicked, &janela, [this] { ++cliques; });
        janela.show();
        janela.activateWindow();
    }
};

} // namespace

// Qt Test calls the private slots by itself. A slot with a twin ending in _data runs once per row
// of that twin, and QFETCH finds a column by its name and type, so both sides must be changed
// together. The databases, windows and boxes are locals of a slot, so rows do not share them; the
// editing flags are program-wide and are put back by Editando.
class TstRezoveBas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An expected code of 0 means that nobody was found. The same name may be looked up both ways:
    // "Bruno Lima" gives 14 as a customer and 15 as a seller.
    void achandoCodigo_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("vendedor");
        QTest::addColumn<qint64>("codigo");
        // Codes 11 and 12 both carry this name and match the customer look-up; 11 is the answer
        // because it is the lower code.
        QTest::newRow("homônimos: o primeiro") << "Ana Souza" << false << qint64(11);
        QTest::newRow("letras trocadas de caixa") << "ANA souza" << false << qint64(11);
        QTest::newRow("branco ao fim não é o nome") << "Ana Souza " << false << qint64(0);
        QTest::newRow("nome em branco") << "" << false << qint64(0);
        QTest::newRow("só vendedor não é cliente") << "Vera Vendas" << false << qint64(0);
        QTest::newRow("vendedor") << "Vera Vendas" << true << qint64(13);
        QTest::newRow("cliente e vendedor: cliente") << "Bruno Lima" << false << qint64(14);
        QTest::newRow("cliente e vendedor: vendedor") << "Bruno Lima" << true << qint64(15);
        QTest::newRow("cliente não é vendedor") << "Ana Souza" << true << qint64(0);
        QTest::newRow("apóstrofo") << "D'Ávila Construções" << false << qint64(16);
        QTest::newRow("aspas") << "Tubo 3\" Ltda" << false << qint64(17);
        // Used as a LIKE pattern, "Ana%" would match "Ana Souza" and give 11. The expected 0 pins
        // that the percent sign is compared as an ordinary character.
        QTest::newRow("padrão do LIKE não casa") << "Ana%" << false << qint64(0);
    }
    void achandoCodigo() {
        QFETCH(QString, nome);
        QFETCH(bool, vendedor);
        QFETCH(qint64, codigo);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        auto b = dados.abre();
        Pessoas(*b);
        QCOMPARE(vendedor ? vendas::AchandoCodigoVendedor(*b, nome) : vendas::AchandoCodigoCliente(*b, nome), codigo);
        // Finding nobody is a normal result, not an error: the rows expecting 0 must also show no
        // message.
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // A person saved a moment ago (through another connection: another PC) is found at once.
    void achandoCodigoReleTabela() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        auto b = dados.abre();
        // Looking the name up before it exists matters: a list of names cached by this first call
        // would lack the new person, and the second call would then still answer 0.
        QCOMPARE(vendas::AchandoCodigoCliente(*b, "Nova Pessoa"), qint64(0));
        dados.abre()->executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (40, 0, 'Nova Pessoa')");
        QCOMPARE(vendas::AchandoCodigoCliente(*b, "Nova Pessoa"), qint64(40));
    }

    // The second column is the routine name that the error message must contain, which tells the
    // two look-ups apart in a report.
    void achandoCodigoFalhaVaiAoRelatorio_data() {
        QTest::addColumn<bool>("vendedor");
        QTest::addColumn<QString>("rotina");
        QTest::newRow("cliente") << false << "Encontrar Cliente";
        QTest::newRow("vendedor") << true << "Encontrar Vendedor";
    }
    void achandoCodigoFalhaVaiAoRelatorio() {
        QFETCH(bool, vendedor);
        QFETCH(QString, rotina);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        auto b = dados.abre();
        // Without the table the query itself fails. The look-up must not let the failure out: it
        // shows one message and returns 0, the same value as for a name not found, so a caller
        // cannot tell the two cases apart by the result.
        b->executa("DROP TABLE Clientes");
        QCOMPARE(vendedor ? vendas::AchandoCodigoVendedor(*b, "Ana") : vendas::AchandoCodigoCliente(*b, "Ana"),
                 qint64(0));
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Tratamento de Erros"));
        QVERIFY2(falsos.mensagens.ultima().texto.contains(rotina), qPrintable(falsos.mensagens.ultima().texto));
    }

    // The text uses a point as decimal mark and carries no padding zeros: 3.0 becomes "3", not
    // "3.0".
    void trocandoVirgula_data() {
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("decimal") << 2.5 << "2.5";
        QTest::newRow("inteiro") << 3.0 << "3";
        // 1.15 has no exact binary form, so this row also checks that no stray digits such as
        // 1.1499999 reach the text.
        QTest::newRow("fator de imposto") << 1.15 << "1.15";
        QTest::newRow("negativo") << -0.25 << "-0.25";
        // Seven digits before the point also rule out Qt's default six-digit number format, which
        // would give "1.23457e+06".
        QTest::newRow("sem separador de milhar") << 1234567.5 << "1234567.5";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void trocandoVirgula() {
        QFETCH(double, numero);
        QFETCH(QString, texto);
        QCOMPARE(vendas::TrocandoVirgula(numero), texto);
    }

    // The header's address from the customer's second address; what the customer lacks is filled
    // empty, and an unknown name or a city that is gone leaves the city box as it was.
    void preenchendoEndereco_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("esperado"); // TextoC(4), TextoC(5), ComboEst, TextoData, ComboCidade
        // The test puts this marker in the boxes before the call. An expected "x" therefore means
        // the box was left alone, while an expected empty string means it was cleared.
        const QString x = QStringLiteral("x");
        QTest::newRow("cliente completo")
            << "Alice Rocha" << QStringList{"Rua B, 2", "Vila Nova", "MG", "(0XX) 31 3333-4444", "Uberaba"};
        // This customer points at city 999, which has no row, so the city box keeps its marker
        // while the address, district and state are still filled. The missing phone empties its
        // box.
        QTest::newRow("cidade apagada") << "Bento Reis" << QStringList{"Av. C", "Centro", "SP", "", x};
        // Null columns clear the four text boxes, but a null city is treated like a city that is
        // gone: its box is not touched.
        QTest::newRow("colunas nulas") << "Caio Nunes" << QStringList{"", "", "", "", x};
        QTest::newRow("apóstrofo no nome") << "D'Ávila" << QStringList{"Rua D", "", "", "", "Uberaba"};
        QTest::newRow("nome desconhecido") << "Fulano" << QStringList{x, x, x, x, x};
        QTest::newRow("só vendedor") << "Vitor Vendas" << QStringList{x, x, x, x, x};
        QTest::newRow("nome em branco") << "" << QStringList{x, x, x, x, x};
    }
    void preenchendoEndereco() {
        QFETCH(QString, nome);
        QFETCH(QStringList, esperado);
        ::teste::JanelaVendas j([](BancoDados& b) {
            ::teste::DadosPadrao(b);
            // The blanks around the city name, and those in Alice's address and district below,
            // are deliberate: the expected texts have none, so the values must be trimmed on the
            // way to the boxes.
            b.executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (70, ' Uberaba ', 'MG')");
            // EndCom and EndRes differ for Alice, so reading the wrong address column would show
            // "Rua A, 1" instead of "Rua B, 2". The Tipo 2 row has a full address to prove that a
            // seller's data is not taken.
            b.executa("INSERT INTO Clientes (Tipo, Nome, EndCom, EndRes, BairroRes, EstadoRes, Fone, CidadeRes) VALUES "
                      "(0, 'Alice Rocha', 'Rua A, 1', ' Rua B, 2 ', 'Vila Nova ', 'MG', '(0XX) 31 3333-4444', 70), "
                      "(0, 'Bento Reis', NULL, 'Av. C', 'Centro', 'SP', NULL, 999), "
                      "(0, 'Caio Nunes', NULL, NULL, NULL, NULL, NULL, NULL), "
                      "(2, 'Vitor Vendas', NULL, 'Rua V', 'Bairro V', 'RJ', '1', 70)");
            b.executa("INSERT INTO Clientes (Tipo, Nome, EndRes, CidadeRes) VALUES (0, ?, 'Rua D', 70)",
                      {QStringLiteral("D'Ávila")});
        });
        // Checked before the window pointer is dereferenced on the next line.
        QVERIFY(j.carregou);
        vendas::VendForm& w = *j.janela;
        w.TextoC(4)->DefineTexto("x");
        w.TextoC(5)->DefineTexto("x");
        w.ComboEst()->DefineTexto("x");
        w.TextoData()->DefineTexto("x");
        w.ComboCidade()->DefineTexto("x");
        // The phone box has a mask and need not show the marker as plain "x". What it really shows
        // is read back here and serves as the expected text for the rows where the box must stay
        // untouched.
        const QString foneAntes = w.TextoData()->Texto();
        vendas::PreenchendoEndereco(w, nome);
        QCOMPARE(w.TextoC(4)->Texto(), esperado[0]);
        QCOMPARE(w.TextoC(5)->Texto(), esperado[1]);
        QCOMPARE(w.ComboEst()->Texto(), esperado[2]);
        // The phone box shows the stored phone laid out on its own mask.
        CampoMascara fone(w.TextoData()->Mascara());
        fone.DefineTexto(esperado[3]);
        QCOMPARE(w.TextoData()->Texto(), esperado[3] == QLatin1String("x") ? foneAntes : fone.Texto());
        QCOMPARE(w.ComboCidade()->Texto(), esperado[4]);
        // An unknown name, a seller's name or a missing city is passed over silently, with no
        // message to the user.
        QVERIFY(j.mensagens().isEmpty());
    }

    void preenchendoEnderecoFalha() {
        ::teste::JanelaVendas j;
        QVERIFY(j.carregou);
        // Dropped only after the window has loaded, so that the failure comes from the address
        // look-up and not from the loading.
        j.banco.executa("DROP TABLE Clientes");
        vendas::PreenchendoEndereco(*j.janela, "Ana Souza");
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Tratamento de Erros"));
        QVERIFY(j.falsos.mensagens.ultima().texto.contains(QStringLiteral("Dados Cliente")));
    }

    void preenchendoLinhasEProdutos() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        // The two filling procedures take no database argument, so the test data has to be the
        // database the program itself uses.
        BancoDados& b = dados.usaNoPrograma();
        // Products go before lines because they refer to them through CodigoLinha.
        b.executa("DELETE FROM Produtos");
        b.executa("DELETE FROM Linhas");
        b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (1, 'Tubos', 0), (2, 'Areia', -1), "
                  "(3, 'Blocos', 0), (4, NULL, 0), (5, 'Cimento', -1)");
        b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto) VALUES (1, 1, 'Tubo 60'), "
                  "(2, 1, 'Tubo 40'), (3, 3, 'Bloco 14'), (4, 1, NULL), (5, 1, ?)",
                  {QStringLiteral("Tubo 3\" d'água")});

        CaixaEntrada linhas;
        // PreenchendoLinhas appends and does not clear the box: this entry stays first and only
        // the new names after it are sorted. A caller that wants a fresh list has to empty the box
        // itself.
        linhas.Adiciona("já na lista");
        vendas::PreenchendoLinhas(linhas, false);
        QStringList itens;
        // Items are numbered from 1, so the loop runs up to and including Quantidade().
        for (int i = 1; i <= linhas.Quantidade(); ++i)
            itens << linhas.Item(i);
        QCOMPARE(itens, (QStringList{"já na lista", "Blocos", "Tubos"}));

        CaixaEntrada insumos;
        vendas::PreenchendoLinhas(insumos, true);
        QCOMPARE(insumos.Quantidade(), 2);
        QCOMPARE(insumos.Item(1), QStringLiteral("Areia"));
        QCOMPARE(insumos.Item(2), QStringLiteral("Cimento"));

        CaixaEntrada produtos;
        produtos.DefineTexto("Bloco 14");
        vendas::PreenchendoProdutos(produtos, 1);
        itens.clear();
        for (int i = 1; i <= produtos.Quantidade(); ++i)
            itens << produtos.Item(i);
        QCOMPARE(itens, (QStringList{"Tubo 3\" d'água", "Tubo 40", "Tubo 60"}));
        QCOMPARE(produtos.Texto(), QString());
        // Override cursors are stacked for the whole application. A null result shows that the
        // filling left none behind, which would otherwise stay over all windows.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The main window's pick lists: each its own rows, in its order, without nulls or empty names.
    void nomesDasListas_data() {
        // The enum value travels as an int, a type Qt's test columns already know, and is cast
        // back in the call under test.
        QTest::addColumn<int>("lista");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("linhas, insumos também") << int(vendas::ListaVenda::Linhas) << QStringList{"Areia", "Tubos"};
        // Namesakes are not merged: customers 11 and 12 give "Ana Souza" twice. "Bruno Lima"
        // appears once here and once among the sellers, since each list reads its own Tipo.
        QTest::newRow("clientes") << int(vendas::ListaVenda::Clientes)
                                  << QStringList{"Ana Souza", "Ana Souza", "Bruno Lima", "D'Ávila Construções",
                                                 "Tubo 3\" Ltda"};
        QTest::newRow("vendedores") << int(vendas::ListaVenda::Vendedores) << QStringList{"Bruno Lima", "Vera Vendas"};
        // Sorting would put "Bradesco" first; the accounts keep the order in which they were
        // inserted.
        QTest::newRow("contas na ordem gravada") << int(vendas::ListaVenda::Bancos) << QStringList{"Itaú", "Bradesco"};
        QTest::newRow("cidades") << int(vendas::ListaVenda::Cidades) << QStringList{"Araxá", "Uberaba"};
    }
    void nomesDasListas() {
        QFETCH(int, lista);
        QFETCH(QStringList, nomes);
        PastaDadosTeste dados;
        auto b = dados.abre();
        // Emptying the tables leaves just the rows inserted below, so whole lists can be compared.
        // A table name cannot be a bound parameter, hence the concatenation of these fixed names.
        for (const char* tabela : {"Produtos", "Linhas", "Clientes", "BancosContas", "Cidades"})
            b->executa(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        Pessoas(*b);
        b->executa("INSERT INTO Clientes (Codigo, Tipo, Nome) VALUES (18, 0, ''), (19, 0, NULL), (20, 2, NULL)");
        b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (1, 'Tubos', 0), (2, 'Areia', -1), "
                   "(3, NULL, 0), (4, '', 0)");
        b->executa("INSERT INTO BancosContas (Descricao) VALUES ('Itaú'), (''), (NULL), ('Bradesco')");
        b->executa("INSERT INTO Cidades (Codigo, Nome, Estado) VALUES (1, 'Uberaba', 'MG'), (2, 'Araxá', 'MG'), "
                   "(3, NULL, 'MG')");
        QCOMPARE(vendas::NomesDaLista(*b, vendas::ListaVenda(lista)), nomes);
    }

    void mostraStatusForm_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("painel");
        QTest::newRow("texto") << "Inserindo novo registro"
                               << "Inserindo novo registro";
        // An empty text does not blank the panel but brings back the standard help line.
        QTest::newRow("vazio mostra a ajuda") << ""
                                              << "Barra de Informações - Pressione <F1> para ajuda";
    }
    void mostraStatusForm() {
        QFETCH(QString, texto);
        QFETCH(QString, painel);
        QMainWindow janela;
        auto* barra = new BarraStatus(&janela);
        janela.setStatusBar(barra);
        barra->adicionaPaineisPadrao();
        // Filled beforehand to show that MostraStatusForm writes to panel 1 and leaves the record
        // position in panel 3 as it was.
        barra->defineTexto(3, "Registro 1/2");
        vendas::MostraStatusForm(&janela, texto);
        QCOMPARE(barra->texto(1), painel);
        QCOMPARE(barra->texto(3), QStringLiteral("Registro 1/2"));
        // A window without a status bar and a null pointer must both be accepted without a crash.
        QWidget semBarra;
        vendas::MostraStatusForm(&semBarra, texto); // nothing to write: nothing happens
        vendas::MostraStatusForm(nullptr, texto);
    }

    // The last column says whether the key is acted upon. Enter, code 13, needs one of the two
    // editing flags; with neither set, or with another key, nothing may happen.
    void enter_data() {
        QTest::addColumn<bool>("inserindo");
        QTest::addColumn<bool>("alterando");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("age");
        QTest::newRow("Enter ao inserir") << true << false << 13 << true;
        QTest::newRow("Enter ao alterar") << false << true << 13 << true;
        QTest::newRow("Enter visualizando") << false << false << 13 << false;
        QTest::newRow("outra tecla ao inserir") << true << false << int('a') << false;
    }
    void enter() {
        QFETCH(bool, inserindo);
        QFETCH(bool, alterando);
        QFETCH(int, tecla);
        QFETCH(bool, age);
        Editando e(inserindo, alterando);
        Formulario f;
        // QApplication::focusWidget() reports a widget only once its window is active, so the
        // focus checks below would be unreliable without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.janela));

        f.primeiro->setFocus();
        // The procedures take the key code by reference and set it to 0 once they have used the
        // key. A copy is passed so that the fetched value remains for comparison: 13 becomes 0
        // when acted upon, and "a" stays as it is.
        int codigo = tecla;
        vendas::EnterCampo(codigo);
        QCOMPARE(codigo, age ? 0 : tecla);
        // An accepted Enter moves the focus on to the next field, as Tab would. The cast gives
        // both sides of QCOMPARE the same pointer type.
        QCOMPARE(QApplication::focusWidget(), age ? static_cast<QWidget*>(f.segundo) : f.primeiro);

        f.botao->setFocus();
        codigo = tecla;
        vendas::EnterEspaco(codigo);
        QCOMPARE(codigo, age ? 0 : tecla);
        // An accepted Enter on a focused button must press it exactly once.
        QCOMPARE(f.cliques, age ? 1 : 0);
        QCOMPARE(f.segundo->text(), QString()); // nothing typed anywhere
    }

    // This program selects on entry only while a quote or order is inserted or altered, and the
    // masked and number boxes too.
    void selecionaTexto_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<bool>("editando");
        const char* nomes[] = {"caixa de texto", "caixa de entrada", "campo com máscara", "campo numérico"};
        // The index picks both the name here and the branch in selecionaTexto() that builds the
        // box, so the order of the names and of the branches must stay the same.
        for (int c = 0; c < 4; ++c) {
            QTest::addRow("%s editando", nomes[c]) << c << true;
            QTest::addRow("%s visualizando", nomes[c]) << c << false;
        }
    }
    void selecionaTexto() {
        QFETCH(int, campo);
        QFETCH(bool, editando);
        // Puts this program's selection rule in place; it has to come before SelecionaTexto(),
        // whose result depends on it.
        vendas::DefineSelecaoRezove();
        Editando e(editando, false);
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        // "alvo" is the widget placed in the window and "linha" the line edit whose selection is
        // checked. They are the same object except for CaixaEntrada, where the text sits in an
        // inner editor.
        QLineEdit* linha = nullptr;
        QWidget* alvo = nullptr;
        if (campo == 0) {
            auto* w = new QLineEdit(QStringLiteral("Rua das Flores"));
            alvo = linha = w;
        } else if (campo == 1) {
            auto* w = new CaixaEntrada;
            w->DefineTexto(QStringLiteral("Rua das Flores"));
            alvo = w;
            linha = w->editor();
        } else if (campo == 2) {
            auto* w = new CampoMascara(QStringLiteral("99.999-999"));
            w->DefineTexto(QStringLiteral("17010000"));
            alvo = linha = w;
        } else {
            auto* w = new CampoNumero;
            w->DefineValor(12.5);
            alvo = linha = w;
        }
        // The boxes are created without a parent; adding them to the layout hands them to the
        // window, which deletes them at the end of the test.
        l->addWidget(alvo);
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QVERIFY(linha);
        linha->setFocus();
        // Receiving the focus may itself select text, so any selection is dropped first and what
        // is measured below comes from SelecionaTexto() alone.
        linha->deselect();
        // Takes no argument and works on the focused field, which is why the window had to be
        // active and the focus set beforehand.
        SelecionaTexto();
        QCOMPARE(linha->hasSelectedText(), editando);
        // Compares with the line's own text, so the test does not depend on how the mask or the
        // number format lays out the value.
        if (editando) QCOMPARE(linha->selectedText(), linha->text());
    }
};

// Supplies main() with the QApplication that the widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstRezoveBas)
#include "tst_rezovebas.moc"
