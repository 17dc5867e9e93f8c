// The cash book's search: each field and operator on a small book, the view's restriction, the
// links (AND before OR, empty rows skipped, a row without field kept), pt-BR amounts, values that
// reach the database bound, the rows refused before anything is marked, the dialog's boxes worked
// as the user does, and the marks under the crash harness.
#include "core/BancoDados.h"
#include "core/ProcuraLivro.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/ProcurarFiltro.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

using comum::CriterioProcura;
using comum::Operador;
using namespace caixa;

namespace {

// A chart of its own (the default rows removed):
//   group 1 "Vendas" (receipts):  10 "Blocos", 11 "Tubos D'Água"
//   group 2 "Serviços":           12 "Montagem"
//   group 3 "Pessoal" (payments): 13 "Salários"
//   group 4 "Veículos":           14 "Combustível", 15 "Seguro 50%"
//   16 "Órfã", whose group is gone.
// and eight entries, 4 with a time of day and an amount of four decimals, 8 whose account is gone.
void Livro(comum::BancoDados& b) {
    b.executa("DELETE FROM NivelCategoria1");
    b.executa("DELETE FROM NivelCategoria2");
    b.executa("DELETE FROM Ordalim");
    b.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (1, 1, 'Vendas'), "
              "(2, 1, 'Serviços'), (3, 2, 'Pessoal'), (4, 2, 'Veículos')");
    b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (10, 1, 'Blocos'), "
              "(11, 1, 'Tubos D''Água'), (12, 2, 'Montagem'), (13, 3, 'Salários'), (14, 4, 'Combustível'), "
              "(15, 4, 'Seguro 50%'), (16, 99, 'Órfã')");
    const QVariant nulo;
    const QList<QVariantList> entradas = {
        {1, "2009-03-02", -1, 1234.56, 10, "Venda de blocos"},
        {2, "2009-03-02", 0, 100.5, 13, "Salário d'Ana"},
        {3, "2009-03-10", -1, 105.5, 11, "Tubos 50% à vista"},
        {4, "2009-03-10 14:30:00", 0, 12.3456, 14, "Combustível [posto]"},
        {5, "2009-04-01", 0, 50.0, 15, "Seguro * carro"},
        {6, "2009-04-15", -1, 2000.0, 12, nulo},
        {7, "2009-04-15", 0, -20.0, 16, "Estorno"},
        {8, "2009-05-01", -1, 1234.56, 999, "Avulso"},
    };
    for (const QVariantList& e : entradas)
        b.executa("INSERT INTO Ordalim (Codigo, Data, Entrada, Valor, Categoria, Historico, Divisao, Marca) "
                  "VALUES (?, ?, ?, ?, ?, ?, 0, 0)",
                  e);
}

QList<int> Marcados(comum::BancoDados& b) {
    QList<int> r;
    comum::CriaProcuraPrivada(b);
    QSqlQuery q =
        b.consulta("SELECT Codigo FROM Ordalim WHERE " + comum::CondicaoMarcado("Codigo") + " ORDER BY Codigo");
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

CriterioProcura C(int campo, Operador op, const QString& valor, bool ou = false) {
    return CriterioProcura{campo, op, valor, ou};
}

// A row whose operator box was left empty.
CriterioProcura SemOperador(int campo, const QString& valor) {
    return CriterioProcura{campo, std::nullopt, valor, false};
}

constexpr Visao Todos = Visao::Todos;
constexpr Visao Entradas = Visao::Entradas;
constexpr Visao Saidas = Visao::Saidas;

} // namespace

Q_DECLARE_METATYPE(QList<comum::CriterioProcura>)
Q_DECLARE_METATYPE(caixa::Visao)

class TstProcuraLivro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void definicao() {
        const comum::DefinicaoProcura d = DefinicaoProcuraLivro(Todos);
        QStringList legendas;
        for (const comum::CampoProcura& c : d.campos)
            legendas << c.legenda;
        QCOMPARE(legendas, (QStringList{"Data", "Valor", "Categoria", "Histórico"}));
        QCOMPARE(d.titulo, QStringLiteral("Critérios do Filtro de Procura - Livro Caixa"));
        QCOMPARE(d.topicoAjuda, 25000);
        QVERIFY(d.escolhaVazia);
        // The window's view keys give the same rows; any other key is every entry.
        QCOMPARE(DefinicaoProcuraLivro(QStringLiteral("ID_Entradas")).condicao,
                 DefinicaoProcuraLivro(Entradas).condicao);
        QCOMPARE(DefinicaoProcuraLivro(QStringLiteral("ID_Saidas")).condicao, DefinicaoProcuraLivro(Saidas).condicao);
        QCOMPARE(DefinicaoProcuraLivro(QStringLiteral("ID_Outro")).condicao, QString());
    }

    // Criteria on the book; the count is every entry marked.
    void procura_data() {
        QTest::addColumn<Visao>("visao");
        QTest::addColumn<QList<CriterioProcura>>("criterios");
        QTest::addColumn<QList<int>>("esperados");
        const auto um = [](int campo, Operador op, const QString& v) {
            return QList<CriterioProcura>{C(campo, op, v)};
        };
        const Operador contenha = Operador::Contenha, nao = Operador::NaoContenha, maior = Operador::MaiorQue,
                       menor = Operador::MenorQue, igual = Operador::IgualA;

        // "Data": by day, a time of day ignored; "contenha" is that day.
        QTest::newRow("data igual, a time of day too")
            << Todos << um(CampoData, igual, "10/03/2009") << QList<int>{3, 4};
        QTest::newRow("data igual with dashes") << Todos << um(CampoData, igual, " 10-03-2009 ") << QList<int>{3, 4};
        QTest::newRow("data contenha") << Todos << um(CampoData, contenha, "10/03/2009") << QList<int>{3, 4};
        QTest::newRow("data não contenha") << Todos << um(CampoData, nao, "10/03/2009") << QList<int>{1, 2, 5, 6, 7, 8};
        QTest::newRow("data maior que") << Todos << um(CampoData, maior, "10/03/2009") << QList<int>{5, 6, 7, 8};
        QTest::newRow("data menor que, day before month")
            << Todos << um(CampoData, menor, "10/03/2009") << QList<int>{1, 2};

        // "Valor": a pt-BR amount, exact; "contenha" on the amount's text.
        QTest::newRow("valor igual 1.234,56") << Todos << um(CampoValor, igual, "1.234,56") << QList<int>{1, 8};
        QTest::newRow("valor igual 1234,56") << Todos << um(CampoValor, igual, "1234,56") << QList<int>{1, 8};
        QTest::newRow("valor igual 100,50 is a hundred and a half")
            << Todos << um(CampoValor, igual, "100,50") << QList<int>{2};
        QTest::newRow("valor igual, four decimals") << Todos << um(CampoValor, igual, "12,3456") << QList<int>{4};
        QTest::newRow("valor igual, negative") << Todos << um(CampoValor, igual, "-20") << QList<int>{7};
        QTest::newRow("valor maior que 1.000") << Todos << um(CampoValor, maior, "1.000") << QList<int>{1, 6, 8};
        QTest::newRow("valor menor que 0") << Todos << um(CampoValor, menor, "0") << QList<int>{7};
        QTest::newRow("valor contenha 5,5") << Todos << um(CampoValor, contenha, "5,5") << QList<int>{3};
        QTest::newRow("valor contenha 34") << Todos << um(CampoValor, contenha, "34") << QList<int>{1, 4, 8};
        QTest::newRow("valor não contenha 34") << Todos << um(CampoValor, nao, "34") << QList<int>{2, 3, 5, 6, 7};

        // "Categoria": the account's name or its group's.
        QTest::newRow("categoria: a group finds all its accounts")
            << Todos << um(CampoCategoria, contenha, "vendas") << QList<int>{1, 3};
        QTest::newRow("categoria igual, an account") << Todos << um(CampoCategoria, igual, "BLOCOS") << QList<int>{1};
        QTest::newRow("categoria: apostrophe") << Todos << um(CampoCategoria, contenha, "d'água") << QList<int>{3};
        QTest::newRow("categoria: % is plain text") << Todos << um(CampoCategoria, contenha, "50%") << QList<int>{5};
        QTest::newRow("categoria: account without group, by its name")
            << Todos << um(CampoCategoria, contenha, "orfa") << QList<int>{7};
        // Either name lacking the value is enough: "Blocos" lacks "vendas". An entry whose account
        // is gone has no name and meets nothing.
        QTest::newRow("categoria não contenha")
            << Todos << um(CampoCategoria, nao, "vendas") << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("categoria maior que: account or group")
            << Todos << um(CampoCategoria, maior, "T") << QList<int>{1, 3, 4, 5};

        // "Histórico": as text, patterns only under "contenha".
        QTest::newRow("histórico contenha, apostrophe")
            << Todos << um(CampoHistorico, contenha, "d'ana") << QList<int>{2};
        QTest::newRow("histórico igual ignores case")
            << Todos << um(CampoHistorico, igual, "VENDA DE BLOCOS") << QList<int>{1};
        QTest::newRow("histórico igual: * is no pattern")
            << Todos << um(CampoHistorico, igual, "Seguro * carro") << QList<int>{5};
        QTest::newRow("histórico não contenha: no history meets nothing")
            << Todos << um(CampoHistorico, nao, "venda") << QList<int>{2, 3, 4, 5, 7, 8};
        QTest::newRow("histórico menor que") << Todos << um(CampoHistorico, menor, "B") << QList<int>{8};
        QTest::newRow("histórico: injection is a value")
            << Todos << um(CampoHistorico, contenha, "'; DELETE FROM Ordalim; --") << QList<int>{};

        // The view.
        QTest::newRow("receipts only") << Entradas << um(CampoData, maior, "01/01/2000") << QList<int>{1, 3, 6, 8};
        QTest::newRow("payments only") << Saidas << um(CampoData, maior, "01/01/2000") << QList<int>{2, 4, 5, 7};
        QTest::newRow("payments: a receipt group finds none")
            << Saidas << um(CampoCategoria, contenha, "vendas") << QList<int>{};

        // Links: A ou B e o C is A or (B and C).
        QTest::newRow("ou then e o") << Todos
                                     << QList<CriterioProcura>{C(CampoHistorico, contenha, "d'ana"),
                                                               C(CampoValor, maior, "1000", true),
                                                               C(CampoCategoria, contenha, "vendas")}
                                     << QList<int>{1, 2};
        QTest::newRow("e o") << Todos
                             << QList<CriterioProcura>{C(CampoData, igual, "02/03/2009"), C(CampoValor, maior, "1000")}
                             << QList<int>{1};
        // Row 0 empty: rows 1 and 2 are criteria 1 and 2, row 1's "ou" unused.
        QTest::newRow("first row empty") << Todos
                                         << QList<CriterioProcura>{C(CampoHistorico, contenha, "   "),
                                                                   C(CampoData, igual, "02/03/2009", true),
                                                                   C(CampoValor, maior, "1000")}
                                         << QList<int>{1};
        QTest::newRow("every content empty")
            << Todos << QList<CriterioProcura>{C(CampoHistorico, contenha, "")} << QList<int>{};
    }
    void procura() {
        QFETCH(Visao, visao);
        QFETCH(QList<CriterioProcura>, criterios);
        QFETCH(QList<int>, esperados);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        // A mark of an earlier search is cleared by the opening.
        comum::MarcaSomente(*b, "Ordalim", "Codigo", {5, 6});
        const comum::DefinicaoProcura def = DefinicaoProcuraLivro(visao);
        QCOMPARE(comum::CriterioInvalido(def, criterios), QString());
        comum::PreparaProcura(*b, def);
        QCOMPARE(Marcados(*b), QList<int>{});
        QCOMPARE(comum::MontandoFiltro(*b, def, criterios), int(esperados.size()));
        QCOMPARE(Marcados(*b), esperados);
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Ordalim").toInt(), 8);
    }

    // A date that is no date or an amount that is no number is refused, naming its row.
    void recusados_data() {
        QTest::addColumn<QList<CriterioProcura>>("criterios");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("linha");
        const QString data = QStringLiteral("O conteúdo da linha %1 não é uma data válida.");
        const QString valor = QStringLiteral("O conteúdo da linha %1 não é um valor válido.");
        QTest::newRow("no such day") << QList<CriterioProcura>{C(CampoData, Operador::IgualA, "31/02/2009")}
                                     << data.arg(1) << 0;
        QTest::newRow("a word for a date")
            << QList<CriterioProcura>{C(CampoData, Operador::Contenha, "ontem")} << data.arg(1) << 0;
        QTest::newRow("a word for an amount, third row")
            << QList<CriterioProcura>{C(CampoHistorico, Operador::Contenha, "x"), C(CampoValor, Operador::IgualA, ""),
                                      C(CampoValor, Operador::MaiorQue, "cem")}
            << valor.arg(3) << 2;
        QTest::newRow("a lone comma") << QList<CriterioProcura>{C(CampoValor, Operador::Contenha, ",")} << valor.arg(1)
                                      << 0;
        const QString criterio = QStringLiteral("O critério da linha %1 não foi escolhido.");
        QTest::newRow("no operator, second row")
            << QList<CriterioProcura>{C(CampoHistorico, Operador::Contenha, "x"), SemOperador(CampoHistorico, "y")}
            << criterio.arg(2) << 1;
        QTest::newRow("no operator before a bad amount")
            << QList<CriterioProcura>{SemOperador(CampoValor, "cem")} << criterio.arg(1) << 0;
        QTest::newRow("no operator and no field")
            << QList<CriterioProcura>{SemOperador(-1, "x")} << criterio.arg(1) << 0;
        QTest::newRow("no operator, blank content: not a criterion")
            << QList<CriterioProcura>{SemOperador(CampoData, " ")} << QString() << -1;
        QTest::newRow("text fields take anything")
            << QList<CriterioProcura>{C(CampoHistorico, Operador::IgualA, "31/02"),
                                      C(CampoCategoria, Operador::Contenha, "abc,")}
            << QString() << -1;
    }
    void recusados() {
        QFETCH(QList<CriterioProcura>, criterios);
        QFETCH(QString, mensagem);
        QFETCH(int, linha);
        int achada = -5;
        QCOMPARE(comum::CriterioInvalido(DefinicaoProcuraLivro(Todos), criterios, &achada), mensagem);
        QCOMPARE(achada, linha);
    }

    // A row with a content and no field counts as a criterion that marks nothing: "e o" with it
    // finds nothing, and it keeps its place in the links (it is criterion 2, so the "e o" of the
    // row after it joins that row to nothing).
    void linhaSemCampo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        const comum::DefinicaoProcura def = DefinicaoProcuraLivro(Todos);
        comum::PreparaProcura(*b, def);
        QCOMPARE(comum::MontandoFiltro(
                     *b, def, {C(CampoHistorico, Operador::Contenha, "venda"), C(-1, Operador::Contenha, "x")}),
                 0);
        QCOMPARE(comum::MontandoFiltro(*b, def,
                                       {C(CampoHistorico, Operador::Contenha, "venda"),
                                        C(-1, Operador::Contenha, "x", true), C(CampoValor, Operador::IgualA, "50")}),
                 1);
        QCOMPARE(Marcados(*b), QList<int>{1});
    }

    // The dialog as the user works it: the boxes empty at first, a field picked from the keyboard
    // empties the row's content, an amount typed with thousands points, OK refused until the
    // operator is picked, then the entries of 1.234,56 found.
    void dialogo() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Livro(*b);
        comum::ProcurarFiltro d;
        QString titulo, digitado;
        bool conteudoApagado = false, abertoAposRecusa = false;
        QStringList mensagens;
        comum::teste::QuandoModal([&](QWidget* janela) {
            auto* w = qobject_cast<comum::ProcurarFiltro*>(janela);
            QVERIFY(w);
            titulo = w->windowTitle();
            for (int i = 0; i < comum::ProcurarFiltro::Linhas; ++i) {
                QCOMPARE(w->Campo(i)->currentText(), QString());
                QCOMPARE(w->Criterio(i)->currentText(), QString());
            }
            w->Conteudo(0)->setText("abc");
            w->Campo(0)->setFocus();
            QTest::keyClick(w->Campo(0), Qt::Key_Down);
            QTest::keyClick(w->Campo(0), Qt::Key_Down);
            QCOMPARE(w->Campo(0)->currentText(), QStringLiteral("Valor"));
            conteudoApagado = w->Conteudo(0)->text().isEmpty();
            w->Conteudo(0)->setFocus();
            QTest::keyClicks(w->Conteudo(0), "1.234,56");
            digitado = w->Conteudo(0)->text();
            w->grab().save(QStringLiteral("/tmp/S-proclivro.png"));
            w->BotaoProcura(2)->click();
            mensagens = falsos.mensagens.textos();
            abertoAposRecusa = w->isVisible();
            w->Criterio(0)->setCurrentIndex(int(Operador::IgualA));
            w->BotaoProcura(2)->click();
        });
        QCOMPARE(d.Abre(*b, DefinicaoProcuraLivro(Todos), QStringLiteral("Livro Caixa")), 2);
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro de Procura - Livro Caixa"));
        QVERIFY(conteudoApagado);
        QCOMPARE(digitado, QStringLiteral("1.234,56"));
        QCOMPARE(mensagens, QStringList{"O critério da linha 1 não foi escolhido."});
        QVERIFY(abertoAposRecusa);
        QCOMPARE(Marcados(*b), (QList<int>{1, 8}));
    }
};

QTEST_MAIN(TstProcuraLivro)
#include "tst_procura_livro.moc"
