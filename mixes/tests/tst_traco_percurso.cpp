// The window driven only by its command IDs, the way a user goes through it: a new mix typed and
// saved, edited and cancelled, renamed, then deleted. Each step checks what the screen offers (tools,
// bands, browse row, counter) and what the table holds, so a step that leaves the window in the
// wrong mode or the table half-written shows at the step that did it.
#include "core/Estado.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include <QPushButton>
#include <QToolBar>

using teste::JanelaTraco;

namespace {

// "Alfa" variant 00 in use; the cements are the blank database's own ("Cimento <class>").
void Fixture(comum::BancoDados& b) {
    teste::Mistura(b, QStringLiteral("Alfa"), 0, true, 1);
}

// The view mode the user sees: browse row, Barra1, the edit tools reachable and Gravar not.
void ConfereNavegando(const JanelaTraco& j) {
    QCOMPARE(tracos::estado().EstadoTela, QStringLiteral("Normal"));
    QVERIFY(!comum::programa().Editando());
    QVERIFY(!j.janela->Movimento(0)->isHidden());
    QVERIFY(!j.menu().Barra(QStringLiteral("Barra1"))->isHidden());
    QVERIFY(j.menu().Barra(QStringLiteral("Barra2"))->isHidden());
    for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
        QVERIFY2(j.menu().Disponivel(QString::fromUtf8(id)), id);
    QVERIFY(!j.menu().Disponivel(QStringLiteral("ID_Gravar")));
}

void ConfereEditando(const JanelaTraco& j) {
    QCOMPARE(tracos::estado().EstadoTela, QStringLiteral("Edicao"));
    QVERIFY(comum::programa().Editando());
    QVERIFY(j.janela->Movimento(0)->isHidden());
    QVERIFY(j.menu().Barra(QStringLiteral("Barra1"))->isHidden());
    QVERIFY(!j.menu().Barra(QStringLiteral("Barra2"))->isHidden());
    QVERIFY(j.menu().Disponivel(QStringLiteral("ID_Gravar")));
    QVERIFY(j.menu().Disponivel(QStringLiteral("ID_Cancelar")));
    for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_TodosDeviro", "ID_MassasEspecíficas"})
        QVERIFY2(!j.menu().Disponivel(QString::fromUtf8(id)), id);
}

QStringList Nomes(comum::BancoDados& b) {
    return b
        .valor(QStringLiteral("SELECT GROUP_CONCAT(n, ' ') FROM (SELECT NomeTraco || '/' || TracoVariante || "
                              "(CASE WHEN Plantao <> 0 THEN '*' ELSE '' END) AS n FROM Deviro "
                              "ORDER BY NomeTraco, TracoVariante)"))
        .toString()
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TstTracoPercurso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void novo_gravado_alterado_renomeado_e_excluido() {
        JanelaTraco j(Fixture);
        QVERIFY(j.carregou);
        tracos::Traco& t = *j.janela;
        const QVariant cimento =
            j.banco.valor(QStringLiteral("SELECT MIN(CodigoProduto) FROM Produtos WHERE NomeProduto = 'Cimento 32'"));
        QVERIFY(!cimento.isNull());
        ConfereNavegando(j);
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));

        // A new mix: typed name, cement and its per-batch quantity with a comma.
        QVERIFY(j.clica(QStringLiteral("ID_Incluir")));
        ConfereEditando(j);
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/2"));
        t.Combo(0)->DefineTexto(QStringLiteral("Beta"));
        QCOMPARE(t.TextoC(0)->Texto(), QStringLiteral("Beta"));
        t.Combo(2)->DefineTexto(QStringLiteral("Cimento 32"));
        t.TextoT(0)->DefineTexto(QStringLiteral("1,5"));
        QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
        ConfereNavegando(j);
        QCOMPARE(Nomes(j.banco), (QStringList{"Alfa/0*", "Beta/0*"}));
        QCOMPARE(j.banco.valor(QStringLiteral("SELECT TracoCimentoCod FROM Deviro WHERE NomeTraco = 'Beta'")), cimento);
        QCOMPARE(tracos::estado().TotalRegistros, 2);
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/2"));
        QCOMPARE(t.DadoTraco().texto(QStringLiteral("NomeTraco")), QStringLiteral("Beta"));
        QCOMPARE(teste::Itens(t.Combo(0)), (QStringList{"Alfa", "Beta"}));

        // An edit cancelled leaves the row and the screen as they were.
        QVERIFY(j.clica(QStringLiteral("ID_Alterar")));
        ConfereEditando(j);
        t.Combo(0)->DefineTexto(QStringLiteral("Rascunho"));
        QVERIFY(j.clica(QStringLiteral("ID_Cancelar")));
        ConfereNavegando(j);
        QCOMPARE(Nomes(j.banco), (QStringList{"Alfa/0*", "Beta/0*"}));
        QCOMPARE(t.TextoC(0)->Texto(), QStringLiteral("Beta"));

        // A second variant of "Beta" takes the in-use flag from the first.
        QVERIFY(j.clica(QStringLiteral("ID_Incluir")));
        t.Combo(0)->DefineTexto(QStringLiteral("Beta"));
        QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
        QCOMPARE(Nomes(j.banco), (QStringList{"Alfa/0*", "Beta/0", "Beta/1*"}));
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/3"));

        // A rename reaches every variant and the name list; the renamed row stays current.
        QVERIFY(j.clica(QStringLiteral("ID_Alterar")));
        QCOMPARE(tracos::estado().NomeAnterior, QStringLiteral("Beta"));
        t.Combo(0)->DefineTexto(QStringLiteral("Gama"));
        QVERIFY(j.clica(QStringLiteral("ID_Gravar")));
        ConfereNavegando(j);
        QCOMPARE(Nomes(j.banco), (QStringList{"Alfa/0*", "Gama/0", "Gama/1*"}));
        QCOMPARE(teste::Itens(t.Combo(0)), (QStringList{"Alfa", "Gama"}));
        QCOMPARE(t.DadoTraco().texto(QStringLiteral("NomeTraco")), QStringLiteral("Gama"));
        QCOMPARE(t.DadoTraco().inteiro(QStringLiteral("TracoVariante")), qint64(1));

        // No product uses the mix, so deleting its variant in use hands nothing over; deleting the
        // variant left takes the name out of the list and leaves "Alfa" alone on the counter.
        j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        QVERIFY(j.clica(QStringLiteral("ID_Excluir")));
        QCOMPARE(Nomes(j.banco), (QStringList{"Alfa/0*", "Gama/0"}));
        ConfereNavegando(j);
        const int gama = j.banco.valor(QStringLiteral("SELECT COUNT(*) FROM Deviro WHERE NomeTraco < 'Gama'")).toInt();
        while (t.DadoTraco().texto(QStringLiteral("NomeTraco")) != QLatin1String("Gama")) {
            QVERIFY(tracos::estado().RegistroAtual <= gama);
            t.Movimento_Click(4);
        }
        j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        QVERIFY(j.clica(QStringLiteral("ID_Excluir")));
        QCOMPARE(Nomes(j.banco), QStringList{"Alfa/0*"});
        QCOMPARE(teste::Itens(t.Combo(0)), QStringList{"Alfa"});
        QCOMPARE(tracos::estado().TotalRegistros, 1);
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
        QCOMPARE(t.TextoC(0)->Texto(), QStringLiteral("Alfa"));
        ConfereNavegando(j);
    }
};

QTEST_MAIN(TstTracoPercurso)
#include "tst_traco_percurso.moc"
