// The warehouse window's record display and navigation, its field events, and the save and cancel:
// the counter and the buttons, what each view shows, today's date and the asset number filled in,
// each refusal with its box, focus and Yes/No effect, a lending out and back with the lending list,
// a failed write and another PC's change.
#include "core/Programa.h"
#include "core/Servicos.h"
#include "tst_janela_almox.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using teste::JanelaAlmox;
namespace vb = comum::vb;

namespace {

// The window shown and active, so that the focus can be read.
void Mostra(const JanelaAlmox& t) {
    t.janela->show();
    t.janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(t.janela.get()));
}

// The field holding the application's focus (an entry box's inner editor counts as the box).
bool TemFoco(const QWidget* campo) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == campo || campo->isAncestorOf(f));
}

QList<bool> Botoes(const almox::AlmoxaForm& j) {
    QList<bool> l;
    for (int i = 0; i < 6; ++i)
        l << j.Movimento(i)->isEnabled();
    return l;
}

// The texts a view's fields show, in the order of its panel.
QStringList Campos(const almox::AlmoxaForm& j, int vista) {
    QStringList l;
    switch (vista) {
    case 0:
        for (int i = 0; i < 4; ++i)
            l << j.Texto(i)->Texto();
        l << j.Anotacao()->toPlainText();
        for (int i = 0; i < 3; ++i) {
            if (j.Opcao(i)->isChecked()) l << j.Opcao(i)->text();
        }
        break;
    case 1:
        l << j.TextoF()->Texto();
        break;
    default:
        for (int i = 0; i < 5; ++i)
            l << j.TextoC(i)->Texto();
        l << (j.Funciona()->isChecked() ? QStringLiteral("funciona") : QStringLiteral("parada"));
        break;
    }
    return l;
}

void Funcionarios(comum::BancoDados& b, int quantos) {
    const QStringList nomes{"Ana", "Bruno", "Carla"};
    for (int i = 0; i < quantos; ++i)
        b.executa("INSERT INTO AlmoFunc (Nome, Marca) VALUES (?, 0)", {nomes.at(i)});
}

// Where a sound stands among those played (they are played by path); -1 when not played.
int Som(const QStringList& tocados, const QString& arquivo) {
    for (int i = 0; i < tocados.size(); ++i) {
        if (tocados.at(i).endsWith(arquivo)) return i;
    }
    return -1;
}

// Enters a view by its tool. A pressed tool (the in-use view starts so, without its lists) is
// clicked twice: the first click leaves its view.
bool Entra(const JanelaAlmox& t, const QString& vista) {
    if (t.menu().Estado(vista) && !t.clica(vista)) return false;
    return t.clica(vista);
}

bool EmEdicao() {
    return almox::Estado::Incluindo() || almox::Estado::Alterando();
}

// Picks the list's entries by the keyboard as a user would: `vezes` steps down from none.
void Escolhe(comum::CaixaEntrada* c, int vezes) {
    c->setFocus();
    for (int i = 0; i < vezes; ++i)
        QTest::keyClick(c->editor(), Qt::Key_Down);
}

} // namespace

class TstAlmoxRegistro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Panel 3 and the six buttons on the employees view, after a script of clicks: a number is a
    // navigation button, "+" inserts, "~" alters, "x" cancels, "=" saves, any other text is typed.
    void contador_data() {
        QTest::addColumn<int>("pessoas");
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QList<bool>>("botoes");
        QTest::addColumn<int>("foco"); // the button holding the focus, -1 not checked
        QTest::addColumn<QString>("nome");
        const QList<bool> nenhum{false, false, false, false, false, false};
        const QList<bool> todos{true, true, true, true, true, true};
        const QList<bool> primeiro{false, false, false, true, true, true};
        const QList<bool> ultimo{true, true, true, false, false, false};
        QTest::newRow("empty view") << 0 << QStringList{} << "Registro 0/0" << nenhum << -1 << "";
        QTest::newRow("a click on an empty view changes nothing")
            << 0 << QStringList{"4"} << "Registro 0/0" << nenhum << -1 << "";
        QTest::newRow("one record") << 1 << QStringList{} << "Registro 1/1" << nenhum << -1 << "Ana";
        QTest::newRow("first of three") << 3 << QStringList{} << "Registro 1/3" << primeiro << 4 << "Ana";
        QTest::newRow("middle") << 3 << QStringList{"4"} << "Registro 2/3" << todos << -1 << "Bruno";
        QTest::newRow("last") << 3 << QStringList{"5"} << "Registro 3/3" << ultimo << 1 << "Carla";
        QTest::newRow("previous on the first stays")
            << 3 << QStringList{"1"} << "Registro 1/3" << primeiro << 4 << "Ana";
        QTest::newRow("next on the last stays")
            << 3 << QStringList{"5", "4"} << "Registro 3/3" << ultimo << 1 << "Carla";
        QTest::newRow("first after the last") << 3 << QStringList{"5", "0"} << "Registro 1/3" << primeiro << 4 << "Ana";
        QTest::newRow("next letter") << 3 << QStringList{"3"} << "Registro 2/3" << todos << -1 << "Bruno";
        QTest::newRow("previous letter from the last")
            << 3 << QStringList{"5", "2"} << "Registro 2/3" << todos << -1 << "Bruno";
        QTest::newRow("while inserting: the new record's counter")
            << 3 << QStringList{"4", "+"} << "Registro 4/4" << todos << -1 << "";
        QTest::newRow("insert cancelled: back on the record shown")
            << 3 << QStringList{"4", "+", "Zeca", "x"} << "Registro 2/3" << todos << -1 << "Bruno";
        QTest::newRow("insert cancelled on an empty view")
            << 0 << QStringList{"+", "Zeca", "x"} << "Registro 0/0" << nenhum << -1 << "";
        QTest::newRow("insert saved: the new record current in its order")
            << 3 << QStringList{"+", "Beto", "="} << "Registro 2/4" << todos << -1 << "Beto";
        QTest::newRow("insert saved as the last")
            << 3 << QStringList{"+", "Zeca", "="} << "Registro 4/4" << ultimo << 1 << "Zeca";
        QTest::newRow("first record of an empty view")
            << 0 << QStringList{"+", "Zeca", "="} << "Registro 1/1" << nenhum << -1 << "Zeca";
        QTest::newRow("alteration cancelled shows the stored name")
            << 3 << QStringList{"5", "~", "Zeca", "x"} << "Registro 3/3" << ultimo << 1 << "Carla";
    }
    void contador() {
        QFETCH(int, pessoas);
        QFETCH(QStringList, passos);
        QFETCH(QString, registro);
        QFETCH(QList<bool>, botoes);
        QFETCH(int, foco);
        QFETCH(QString, nome);
        JanelaAlmox t([pessoas](comum::BancoDados& b) { Funcionarios(b, pessoas); });
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, QStringLiteral("ID_Funcionarios")));
        for (const QString& p : passos) {
            if (p == QLatin1String("+"))
                QVERIFY(t.clica("ID_Incluir"));
            else if (p == QLatin1String("~"))
                QVERIFY(t.clica("ID_Alterar"));
            else if (p == QLatin1String("x"))
                QVERIFY(t.clica("ID_Cancelar"));
            else if (p == QLatin1String("="))
                QVERIFY(t.clica("ID_Gravar"));
            else if (p.size() == 1 && p.at(0).isDigit())
                j.Movimento(p.toInt())->click();
            else
                j.TextoF()->DefineTexto(p);
        }
        QCOMPARE(t.status(3), registro);
        QCOMPARE(Botoes(j), botoes);
        QCOMPARE(j.TextoF()->Texto(), nome);
        if (foco >= 0) QVERIFY(TemFoco(j.Movimento(foco)));
        if (!EmEdicao()) {
            QVERIFY(!j.Movimento(0)->isHidden());
            QCOMPARE(almox::estado().CodigoAtual[1],
                     t.banco.valor("SELECT Codigo FROM AlmoFunc WHERE Nome = ?", {nome}).toLongLong());
        }
        // Nothing but the employees saved on purpose reached the table.
        const qint64 esperados = pessoas + (passos.endsWith(QStringLiteral("=")) ? 1 : 0);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoFunc"), esperados);
    }

    // What each view shows of its record: the warehouse or the holder, an empty purchase date, the
    // notes, the condition; a lending's tool and borrower, an open return date, an empty Funcionando.
    void mostra_data() {
        QTest::addColumn<QString>("extra"); // SQL run on the fixture before the start
        QTest::addColumn<QString>("vista");
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("tool in the warehouse, lent once")
            << ""
            << "ID_Ferramentas" << qint64(1)
            << QStringList{"Betoneira", "BT-01", "10-03-2005", "Duzerarivuza", "Motor trocado", "Usado"};
        QTest::newRow("tool out with Ana") << ""
                                           << "ID_Ferramentas" << qint64(2)
                                           << QStringList{"Furadeira", "FU-01", "15-01-2008", "Ana Souza", "", "Novo"};
        QTest::newRow("no purchase date, broken")
            << ""
            << "ID_Ferramentas" << qint64(3) << QStringList{"Martelo", "MA-01", "", "Duzerarivuza", "", "Quebrado"};
        QTest::newRow("holder no longer registered")
            << "UPDATE AlmoBens SET Usuario = 99 WHERE Codigo = 5"
            << "ID_Ferramentas" << qint64(5) << QStringList{"Furadeira", "FU-02", "02-02-2009", "", "", "Novo"};
        QTest::newRow("employee") << ""
                                  << "ID_Funcionarios" << qint64(2) << QStringList{"Bruno Lima"};
        QTest::newRow("open lending, Funcionando empty")
            << ""
            << "ID_Uso" << qint64(1) << QStringList{"Furadeira", "FU-01", "Ana Souza", "01-08-2009", "", "parada"};
        QTest::newRow("open lending of a working tool")
            << ""
            << "ID_Uso" << qint64(3) << QStringList{"Serra", "SE-01", "Bruno Lima", "10-08-2009", "", "funciona"};
        QTest::newRow("borrower no longer registered")
            << "UPDATE AlmoEntr SET CodigoFunc = 99 WHERE Codigo = 3"
            << "ID_Uso" << qint64(3) << QStringList{"Serra", "SE-01", "", "10-08-2009", "", "funciona"};
    }
    void mostra() {
        QFETCH(QString, extra);
        QFETCH(QString, vista);
        QFETCH(qint64, codigo);
        QFETCH(QStringList, campos);
        JanelaAlmox t([extra](comum::BancoDados& b) {
            teste::Almoxarifado(b);
            if (!extra.isEmpty()) b.executa(extra);
        });
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, vista));
        // The record before fills every field, so a field the next one leaves empty must be cleared.
        if (t.vista() != 1) QVERIFY(t.vaiPara(t.vista() == 0 ? 1 : 3));
        QVERIFY(t.vaiPara(codigo));
        QCOMPARE(Campos(j, t.vista()), campos);
        QCOMPARE(almox::estado().CodigoAtual[size_t(t.vista())], codigo);
    }

    // Today's date in an empty date field on entry, its whole text selected; a date typed is kept;
    // the notes keep their caret; Enter on a condition option moves on without changing it.
    void campos() {
        JanelaAlmox t;
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, QStringLiteral("ID_Ferramentas")));
        QVERIFY(t.clica("ID_Incluir"));
        j.DataCompra()->setFocus();
        QApplication::processEvents();
        QCOMPARE(j.DataCompra()->Texto(), QStringLiteral("31-08-2009"));
        QCOMPARE(j.DataCompra()->editor()->selectedText(), QStringLiteral("31-08-2009"));
        j.Texto(1)->DefineTexto(QStringLiteral("X-9"));
        j.Texto(1)->setFocus();
        QApplication::processEvents();
        QCOMPARE(j.Texto(1)->editor()->selectedText(), QStringLiteral("X-9"));
        j.DataCompra()->DefineTexto(QStringLiteral("05-05-2005"));
        j.DataCompra()->setFocus();
        QApplication::processEvents();
        QCOMPARE(j.DataCompra()->Texto(), QStringLiteral("05-05-2005"));
        QCOMPARE(j.DataCompra()->editor()->selectedText(), QStringLiteral("05-05-2005"));
        j.Anotacao()->setPlainText(QStringLiteral("nota"));
        j.Anotacao()->setFocus();
        QApplication::processEvents();
        QVERIFY(!j.Anotacao()->textCursor().hasSelection());

        j.Opcao(1)->setChecked(true);
        j.Opcao(1)->setFocus();
        QTest::keyClick(j.Opcao(1), Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(!TemFoco(j.Opcao(1)));
        QVERIFY(j.Opcao(1)->isChecked());
        QVERIFY(t.clica("ID_Cancelar"));

        // The lending's two dates.
        QVERIFY(Entra(t, QStringLiteral("ID_Uso")));
        QVERIFY(t.clica("ID_Incluir"));
        for (int i : {3, 4}) {
            j.DataC(i)->setFocus();
            QApplication::processEvents();
            QCOMPARE(j.DataC(i)->Texto(), QStringLiteral("31-08-2009"));
            QCOMPARE(j.DataC(i)->editor()->selectedText(), QStringLiteral("31-08-2009"));
        }
        QVERIFY(t.clica("ID_Cancelar"));
        // Browsing selects nothing: the buttons have the focus and the fields can't take it.
        QVERIFY(!j.Flamula(2)->isEnabled());
        QVERIFY(!j.DataC(3)->editor()->hasSelectedText());
    }

    // The lending list offers the tools in the warehouse; picking one fills its own asset number,
    // also between two tools of one name.
    void escolheFerramenta() {
        JanelaAlmox t;
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, QStringLiteral("ID_Uso")));
        QVERIFY(t.clica("ID_Incluir"));
        QCOMPARE(t.itens(j.TextoC(0)), (QStringList{"Betoneira", "Furadeira", "Martelo"}));
        Escolhe(j.TextoC(0), 1);
        QCOMPARE(j.TextoC(0)->Texto(), QStringLiteral("Betoneira"));
        QCOMPARE(j.TextoC(1)->Texto(), QStringLiteral("BT-01"));
        QTest::keyClick(j.TextoC(0)->editor(), Qt::Key_Down);
        QCOMPARE(j.TextoC(0)->Texto(), QStringLiteral("Furadeira"));
        QCOMPARE(j.TextoC(1)->Texto(), QStringLiteral("FU-02"));
    }

    // Each refusal of the save through the window: its box, the error sound, the field that gets
    // the focus on Yes with the record pending, the full cancel on No, and nothing written.
    void recusas_data() {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QStringList>("valores"); // field=value
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<bool>("somErro");
        QTest::addColumn<QString>("foco");
        const int simNaoExcl = vb::YesNo | vb::Exclamation;
        const int simNaoInfo = vb::YesNo | vb::Information;
        const QString nomeFerr = "Nome da ferramenta em branco.\r\rVai digitar o nome da ferramenta?";
        QTest::newRow("1 new tool without a name: Yes")
            << "ID_Ferramentas" << false << QStringList{"T0=  ", "T1=N-1"} << int(vb::Yes)
            << "Nome da Ferramenta em Branco" << nomeFerr << simNaoExcl << false << "T0";
        QTest::newRow("1 new tool without a name: No cancels")
            << "ID_Ferramentas" << false << QStringList{"T1=N-1"} << int(vb::No) << "Nome da Ferramenta em Branco"
            << nomeFerr << simNaoExcl << false << "";
        QTest::newRow("1 a changed tool may not lose its name either")
            << "ID_Ferramentas" << true << QStringList{"T0="} << int(vb::Yes) << "Nome da Ferramenta em Branco"
            << nomeFerr << simNaoExcl << false << "T0";
        QTest::newRow("2 asset number of another tool, other letter case")
            << "ID_Ferramentas" << false << QStringList{"T0=Broca", "T1=fu-02"} << int(vb::Yes)
            << "Número de Patrimonio Existente"
            << "Este número de patrimonio já existe.\rQuer alterar o número do patrimonio?" << simNaoInfo << true
            << "T1";
        QTest::newRow("2 a changed tool given another's number: No cancels")
            << "ID_Ferramentas" << true << QStringList{"T1=SE-01"} << int(vb::No) << "Número de Patrimonio Existente"
            << "Este número de patrimonio já existe.\rQuer alterar o número do patrimonio?" << simNaoInfo << true << "";
        QTest::newRow("3 new employee without a name")
            << "ID_Funcionarios" << false << QStringList{"F=   "} << int(vb::Yes) << "Nome do Funcionário em Branco"
            << "Nome do funcionário em branco.\r\rVai digitar o nome do funcionário?" << simNaoExcl << false << "F";
        QTest::newRow("4 new employee already registered: OK, still pending")
            << "ID_Funcionarios" << false << QStringList{"F=bruno lima"} << int(vb::OK) << "Funcionário já cadastrado"
            << "Nome do Funcionário já existente" << int(vb::OKOnly | vb::Information) << false << "F";
        QTest::newRow("5 employee renamed to another's name")
            << "ID_Funcionarios" << true << QStringList{"F=Carla Dias"} << int(vb::Yes) << "Nome Existente"
            << "Não pode ser este nome.\rPois o mesmo já existe.\r\rQuer digitar outro nome?" << simNaoInfo << false
            << "F";
        QTest::newRow("6 new lending without a tool")
            << "ID_Uso" << false << QStringList{"C2=Ana Souza", "C3=31-08-2009"} << int(vb::Yes)
            << "Nome do Ferramenta em Branco"
            << "Nome da ferramenta em branco.\r\rVai escolher o nome da ferramenta?" << simNaoExcl << false << "C0";
        // A date typed that is no date: the common date message before every other refusal.
        QTest::newRow("a typed date that is no date comes first")
            << "ID_Uso" << false << QStringList{"C3=99-99-2009"} << int(vb::No) << "Data inválida"
            << "\"99-99-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa." << int(vb::Exclamation)
            << false << "C3";
        QTest::newRow("6 only the first refusal when all three fail")
            << "ID_Uso" << false << QStringList{"C3="} << int(vb::No) << "Nome do Ferramenta em Branco"
            << "Nome da ferramenta em branco.\r\rVai escolher o nome da ferramenta?" << simNaoExcl << false << "";
        QTest::newRow("7 new lending without an employee")
            << "ID_Uso" << false << QStringList{"C0=Martelo", "C1=MA-01", "C3=31-08-2009"} << int(vb::Yes)
            << "Nome do Funcionário em Branco"
            << "Nome do funcionário em branco.\r\rVai escolher o nome do funcionário?" << simNaoExcl << false << "C2";
        QTest::newRow("8 new lending with an impossible date")
            << "ID_Uso" << false << QStringList{"C0=Martelo", "C1=MA-01", "C2=Ana Souza", "C3=31-02-2009"}
            << int(vb::Yes) << "Data inválida"
            << "\"31-02-2009\" não é uma data válida. Digite a data no formato dd-mm-aaaa." << int(vb::Exclamation)
            << false << "C3";
        QTest::newRow("a return date that is no date")
            << "ID_Uso" << false
            << QStringList{"C0=Martelo", "C1=MA-01", "C2=Ana Souza", "C3=31-08-2009", "C4=3102"} << int(vb::Yes)
            << "Data inválida" << "\"3102\" não é uma data válida. Digite a data no formato dd-mm-aaaa."
            << int(vb::Exclamation) << false << "C4";
        QTest::newRow("a tool another PC lent meanwhile")
            << "ID_Uso" << false
            << QStringList{"C0=Martelo", "C1=MA-01", "C2=Ana Souza", "C3=31-08-2009",
                           "SQL=UPDATE AlmoBens SET "
                           "Usuario = 2 WHERE Codigo = 3"}
            << int(vb::OK) << "Patrimônio em Uso"
            << "Esta ferramenta já está emprestada." << int(vb::OKOnly | vb::Information) << false << "C0";
    }
    void recusas() {
        QFETCH(QString, vista);
        QFETCH(bool, altera);
        QFETCH(QStringList, valores);
        QFETCH(int, resposta);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(int, estilo);
        QFETCH(bool, somErro);
        QFETCH(QString, foco);
        JanelaAlmox t;
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, vista));
        const QString registro = t.status(3);
        const QStringList campos = Campos(j, t.vista());
        const auto tabelas = [&t] {
            return t.banco
                .valor("SELECT group_concat(x, '|') FROM (SELECT Codigo || Nome || ifnull(CodigoPatrimonio, '') || "
                       "Usuario AS x FROM AlmoBens UNION ALL SELECT Codigo || Nome FROM AlmoFunc UNION ALL "
                       "SELECT Codigo || CodigoBens || CodigoFunc || ifnull(DataRetorno, '') FROM AlmoEntr)")
                .toString();
        };
        QVERIFY(t.clica(altera ? "ID_Alterar" : "ID_Incluir"));
        QMap<QString, QWidget*> nomes{{"T0", j.Texto(0)},  {"T1", j.Texto(1)},  {"F", j.TextoF()},  {"C0", j.TextoC(0)},
                                      {"C1", j.TextoC(1)}, {"C2", j.TextoC(2)}, {"C3", j.TextoC(3)}, {"C4", j.TextoC(4)}};
        for (const QString& v : valores) {
            const QString campo = v.section('=', 0, 0);
            const QString valor = v.section('=', 1);
            if (campo == QLatin1String("SQL"))
                t.banco.executa(valor); // another PC, while this one types
            else
                static_cast<comum::CaixaEntrada*>(nomes.value(campo))->DefineTexto(valor);
        }
        const QString antes = tabelas();
        t.falsos.sons.tocados.clear();
        t.falsos.mensagens.respostas.enqueue(resposta);
        QVERIFY(t.clica("ID_Gravar"));

        QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
        const auto& m = t.falsos.mensagens.ultima();
        QCOMPARE(m.titulo, titulo);
        QCOMPARE(m.texto, texto);
        QCOMPARE(m.estilo, estilo);
        QCOMPARE(Som(t.sons(), QStringLiteral("somerro.wav")) >= 0, somErro);
        if (somErro)
            QVERIFY(Som(t.sons(), QStringLiteral("somerro.wav")) > Som(t.sons(), QStringLiteral("mousecli.wav")));
        QCOMPARE(tabelas(), antes);
        if (foco.isEmpty()) {
            // No: a full cancel, back to the record shown before.
            QVERIFY(!EmEdicao());
            QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra1")));
            QVERIFY(!j.Movimento(0)->isHidden());
            QCOMPARE(t.status(3), registro);
            QCOMPARE(Campos(j, t.vista()), campos);
        } else {
            QVERIFY(EmEdicao());
            QVERIFY(t.menu().BarraVisivel(QStringLiteral("Barra2")));
            QVERIFY(TemFoco(nomes.value(foco)));
            // The record typed is all still there (refusal 4 shows the listed name it selected).
            for (const QString& v : valores) {
                const QString campo = v.section('=', 0, 0);
                if (campo != QLatin1String("SQL") && titulo != QStringLiteral("Funcionário já cadastrado"))
                    QCOMPARE(static_cast<comum::CaixaEntrada*>(nomes.value(campo))->Texto(), v.section('=', 1));
            }
        }
        if (titulo == QStringLiteral("Funcionário já cadastrado")) {
            QCOMPARE(j.TextoF()->Selecionado(), j.TextoF()->Procura(QStringLiteral("Bruno Lima")));
            QVERIFY(j.TextoF()->Selecionado() > 0);
            QCOMPARE(j.TextoF()->Texto(), QStringLiteral("Bruno Lima"));
        }
    }

    // A tool lent from the warehouse and given back through the window: the holder, the in-use view,
    // the lending list (out, then back once), "Onde se encontra".
    void emprestimo() {
        JanelaAlmox t;
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, QStringLiteral("ID_Uso")));
        QVERIFY(t.clica("ID_Incluir"));
        Escolhe(j.TextoC(0), 2); // Furadeira FU-02
        Escolhe(j.TextoC(2), 3); // Carla Dias
        QCOMPARE(j.TextoC(2)->Texto(), QStringLiteral("Carla Dias"));
        j.DataC(3)->setFocus();
        j.Funciona()->setChecked(true);
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(t.mensagens().isEmpty());
        QVERIFY(!EmEdicao());
        QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens WHERE Codigo = 5"), 3);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr WHERE CodigoBens = 5 AND CodigoFunc = 3 AND DataRetorno IS "
                         "NULL AND DataEmprestimo = '2009-08-31' AND Funcionando <> 0 AND Marca = 0"),
                 1);
        QCOMPARE(t.status(3), QStringLiteral("Registro 2/3"));
        QCOMPARE(Campos(j, 2), (QStringList{"Furadeira", "FU-02", "Carla Dias", "31-08-2009", "", "funciona"}));
        QCOMPARE(t.itens(j.TextoC(0)), (QStringList{"Betoneira", "Martelo"}));

        // Back to the warehouse.
        QVERIFY(t.clica("ID_Alterar"));
        j.DataC(4)->DefineTexto(QStringLiteral("31-08-2009"));
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(t.mensagens().isEmpty());
        QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens WHERE Codigo = 5"), 0);
        QCOMPARE(t.status(3), QStringLiteral("Registro 1/2"));
        QCOMPARE(t.itens(j.TextoC(0)), (QStringList{"Betoneira", "Furadeira", "Martelo"}));
        QCOMPARE(j.ProcuraDado(j.TextoC(0), QStringLiteral("FU-02")), 2);
        QVERIFY(Entra(t, QStringLiteral("ID_Ferramentas")));
        QVERIFY(t.vaiPara(5));
        QCOMPARE(j.Texto(3)->Texto(), QStringLiteral("Duzerarivuza"));
    }

    // A write that fails says "Erro em Rede" with the engine's number and keeps the record typed
    // pending, with nothing written and the lists as they were.
    void falhaNaGravacao() {
        JanelaAlmox t;
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, QStringLiteral("ID_Uso")));
        QVERIFY(t.clica("ID_Incluir"));
        Escolhe(j.TextoC(0), 3); // Martelo
        Escolhe(j.TextoC(2), 1);
        j.DataC(3)->setFocus();
        t.banco.executa("CREATE TRIGGER falha BEFORE INSERT ON AlmoEntr BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        const QStringList lista = t.itens(j.TextoC(0));
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
        const auto& m = t.falsos.mensagens.ultima();
        QCOMPARE(m.titulo, QStringLiteral("Erro em Rede"));
        // The engine's number, a carriage return, its description.
        QVERIFY2(QRegularExpression(QStringLiteral("^Erro Número: [1-9]\\d*\r.+")).match(m.texto).hasMatch(),
                 qPrintable(m.texto));
        QCOMPARE(m.estilo, int(vb::OKOnly | vb::Information));
        QVERIFY(almox::Estado::Incluindo());
        QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens WHERE Codigo = 3"), 0);
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoEntr"), 3);
        QCOMPARE(t.itens(j.TextoC(0)), lista);
        QCOMPARE(j.TextoC(0)->Texto(), QStringLiteral("Martelo"));
        QCOMPARE(almox::estado().NumRegistros(2), 2);

        // The fault gone, the same record saves.
        t.banco.executa("DROP TRIGGER falha");
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(!EmEdicao());
        QCOMPARE(t.conta("SELECT Usuario FROM AlmoBens WHERE Codigo = 3"), 1);
        QCOMPARE(t.status(3), QStringLiteral("Registro 2/3"));
    }

    // Another PC renamed or deleted the employee while this one altered it: said once, nothing
    // written, then the list read again and the stored row shown.
    void conflito_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("renamed") << "UPDATE AlmoFunc SET Nome = 'Ana Maria' WHERE Codigo = 1"
                                 << "Registro alterado";
        QTest::newRow("deleted") << "DELETE FROM AlmoFunc WHERE Codigo = 1"
                                 << "Registro excluído";
    }
    void conflito() {
        QFETCH(QString, outroPC);
        QFETCH(QString, titulo);
        JanelaAlmox t;
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, QStringLiteral("ID_Funcionarios")));
        QCOMPARE(j.TextoF()->Texto(), QStringLiteral("Ana Souza"));
        const int antes = almox::estado().NumRegistros(1);
        QVERIFY(t.clica("ID_Alterar"));
        t.dados.abre()->executa(outroPC);
        j.TextoF()->DefineTexto(QStringLiteral("Ana S."));
        QVERIFY(t.clica("ID_Gravar"));
        QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(t.falsos.mensagens.ultima().titulo, titulo);
        QVERIFY(!EmEdicao());
        QCOMPARE(t.conta("SELECT COUNT(*) FROM AlmoFunc WHERE Nome = 'Ana S.'"), 0);
        if (outroPC.startsWith("DELETE")) {
            QCOMPARE(almox::estado().NumRegistros(1), antes - 1);
            QVERIFY(j.TextoF()->Texto() != QStringLiteral("Ana Souza"));
        } else {
            QCOMPARE(j.TextoF()->Texto(), QStringLiteral("Ana Maria"));
        }
    }

    // Alterar shows the record as stored now, and a save from there keeps the other PC's change.
    void alterarLeDeNovo() {
        JanelaAlmox t;
        Mostra(t);
        almox::AlmoxaForm& j = t.j();
        QVERIFY(Entra(t, QStringLiteral("ID_Ferramentas")));
        const QString nome = j.Texto(0)->Texto();
        const qint64 codigo = almox::estado().CodigoAtual[0];
        t.dados.abre()->executa("UPDATE AlmoBens SET Anotacoes = 'Outro PC' WHERE Codigo = ?", {codigo});
        QVERIFY(t.clica("ID_Alterar"));
        QCOMPARE(j.Anotacao()->toPlainText(), QStringLiteral("Outro PC"));
        j.Texto(0)->DefineTexto(nome + QStringLiteral(" 2"));
        QVERIFY(t.clica("ID_Gravar"));
        QVERIFY(!EmEdicao());
        QCOMPARE(t.banco.valor("SELECT Nome || '|' || Anotacoes FROM AlmoBens WHERE Codigo = ?", {codigo}).toString(),
                 nome + QStringLiteral(" 2|Outro PC"));
    }
};

QTEST_MAIN(TstAlmoxRegistro)
#include "tst_almox_registro.moc"
