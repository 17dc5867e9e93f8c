// Filling an entry box's list many entries at once: the same list, data, selection and search
// results as adding each entry in turn.
#include "ui/CaixaEntrada.h"
#include "ui/ProcuraNaLista.h"

#include <QCollator>
#include <QTest>

using namespace comum;

namespace {

// "texto:dado|texto:dado"; a missing data is 0.
void AdicionaCada(CaixaEntrada& c, const QString& entradas) {
    // Splitting an empty string still yields one empty part, which would add an entry with no
    // text.
    if (entradas.isEmpty()) return;
    for (const QString& e : entradas.split(QLatin1Char('|'))) {
        const QStringList partes = e.split(QLatin1Char(':'));
        // Texts must not hold ':' or '|', as only the first two parts are read and the rest would
        // be lost.
        c.Adiciona(partes.at(0), partes.size() > 1 ? partes.at(1).toLongLong() : 0);
    }
}

// Writes the list back in the format AdicionaCada reads, but with the data always present, so "A"
// comes back as "A:0". Positions count from 1.
QString Conteudo(const CaixaEntrada& c) {
    QStringList partes;
    for (int i = 1; i <= c.Quantidade(); ++i)
        partes.append(c.Item(i) + QLatin1Char(':') + QString::number(c.Dado(i)));
    return partes.join(QLatin1Char('|'));
}

} // namespace

class TesteCaixaPreenche : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Selections count from 1, and 0 stands for none. The expected text is compared with both
    // boxes, so each row fixes the order and not just that the two agree.
    void preencheComoAdicionarCada_data() {
        QTest::addColumn<bool>("ordenada");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("selecionado");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QList<qint64>>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("selecionadoDepois");

        QTest::newRow("desordenada acrescenta no fim")
            << false << "Recife:1" << 1 << QStringList{"Curitiba", "Água Boa"} << QList<qint64>{5, 6}
            << "Recife:1|Curitiba:5|Água Boa:6" << 1;
        QTest::newRow("ordenada em portugues")
            << true << "" << 0 << QStringList{"Belo Horizonte", "Água Boa", "curitiba", "Campinas"} << QList<qint64>{}
            << "Água Boa:0|Belo Horizonte:0|Campinas:0|curitiba:0" << 0;
        // The accent only breaks a tie: São Paulo arrives first with data 1, yet ends after Sao
        // Paulo with data 2.
        QTest::newRow("acento depois da letra sem ele")
            << true << "" << 0 << QStringList{"São Paulo", "Sao Paulo", "Santos"} << QList<qint64>{1, 2, 3}
            << "Santos:3|Sao Paulo:2|São Paulo:1" << 0;
        // ANA and Ana equal the existing ana when case is ignored, so they go after it in the
        // order they came, 1, 2, 3.
        QTest::newRow("iguais sem caixa ficam na ordem de chegada")
            << true << "ana:1" << 0 << QStringList{"Bia", "ANA", "Ana"} << QList<qint64>{4, 2, 3}
            << "ana:1|ANA:2|Ana:3|Bia:4" << 0;
        // Campinas enters ahead of the selected Santos:1, moving the selection from 1 to 2; the
        // new Santos:2 goes after its equal.
        QTest::newRow("repetidos entram todos") << true << "Santos:1" << 1 << QStringList{"Santos", "Campinas"}
                                                << QList<qint64>{2, 3} << "Campinas:3|Santos:1|Santos:2" << 2;
        // Aracaju and Natal both land before Recife, so the selection moves from 2 to 4 with the
        // entry it points to.
        QTest::newRow("entre as existentes, a escolhida acompanha")
            << true << "Belém:1|Recife:2" << 2 << QStringList{"Natal", "Aracaju"} << QList<qint64>{}
            << "Aracaju:0|Belém:1|Natal:0|Recife:2" << 4;
        QTest::newRow("dados que faltam valem zero")
            << false << "" << 0 << QStringList{"A", "B", "C"} << QList<qint64>{7} << "A:7|B:0|C:0" << 0;
        // An empty text is a real entry and sorts first, keeping its own data, 2.
        QTest::newRow("texto vazio e um item")
            << true << "" << 0 << QStringList{"B", "", "A"} << QList<qint64>{1, 2, 3} << ":2|A:3|B:1" << 0;
        QTest::newRow("nada a acrescentar")
            << true << "B:1|C:2" << 2 << QStringList{} << QList<qint64>{} << "B:1|C:2" << 2;
    }
    void preencheComoAdicionarCada() {
        QFETCH(bool, ordenada);
        QFETCH(QString, antes);
        QFETCH(int, selecionado);
        QFETCH(QStringList, textos);
        QFETCH(QList<qint64>, dados);
        QFETCH(QString, esperado);
        QFETCH(int, selecionadoDepois);

        CaixaEntrada emLote;
        CaixaEntrada umAUm;
        // Both boxes start from the same state. The selection comes after the entries because it
        // is a position in the list already built.
        for (CaixaEntrada* c : {&emLote, &umAUm}) {
            c->DefineEstilo(CaixaEntrada::Lista);
            c->DefineOrdenada(ordenada);
            AdicionaCada(*c, antes);
            c->DefineSelecionado(selecionado);
        }
        // Read after the selection is made, so it is the text the box holds just before the
        // filling.
        const QString texto = emLote.Texto();
        emLote.Preenche(textos, dados);
        // Mirrors the rule for a short data list: entries beyond its end get 0.
        for (int i = 0; i < textos.size(); ++i)
            umAUm.Adiciona(textos.at(i), i < dados.size() ? dados.at(i) : 0);

        QCOMPARE(Conteudo(emLote), esperado);
        QCOMPARE(Conteudo(umAUm), esperado);
        QCOMPARE(emLote.Selecionado(), selecionadoDepois);
        QCOMPARE(umAUm.Selecionado(), selecionadoDepois);
        QCOMPARE(emLote.Texto(), texto); // filling never writes the box's text
        // Every text is found at its first occurrence, as in the list added one by one.
        for (const QString& t : textos + antes.split(QLatin1Char('|'))) {
            // Entries of antes still carry their data, so only the part before ':' is searched.
            // When antes is empty, the split adds one empty text, which both boxes must answer
            // alike.
            const QString nome = t.section(QLatin1Char(':'), 0, 0);
            QCOMPARE(emLote.Procura(nome), umAUm.Procura(nome));
            QCOMPARE(ProcuraNaLista(emLote, nome), umAUm.Procura(nome));
        }
    }

    // The entry picked stays picked when the list is sorted afterwards, even among equal texts.
    void ordenarSegueAEscolhida() {
        // The list is built unsorted and sorted only after the third entry is picked. Finding the
        // selection again by its text would stop at the first B, at position 2 with data 1, so the
        // data is checked along with the position.
        CaixaEntrada c;
        c.DefineEstilo(CaixaEntrada::Lista);
        AdicionaCada(c, QStringLiteral("B:1|A:2|B:3"));
        c.DefineSelecionado(3);
        c.DefineOrdenada(true);
        QCOMPARE(Conteudo(c), QStringLiteral("A:2|B:1|B:3"));
        QCOMPARE(c.Selecionado(), 3);
        QCOMPARE(c.DadoSelecionado(), 3);
        QCOMPARE(c.Texto(), QStringLiteral("B"));
    }

    // A list of thousands given in the reverse order comes out sorted and as the one-by-one fill.
    void listaGrandeEmOrdem() {
        QStringList nomes;
        QList<qint64> dados;
        const QStringList prenomes{"Álvaro", "alvaro", "Zé", "João", "joana", "Ângela", "Érico", "Otávio"};
        // The prefix repeats every 8 and the number every 700, so a full text repeats every 1400.
        // "Álvaro Silva 0" comes from 2800, 1400 and 0, with data 2801, 1401 and 1, so the order
        // among equals is exercised too.
        for (int i = 2999; i >= 0; --i) {
            nomes.append(prenomes.at(i % prenomes.size()) + QStringLiteral(" Silva %1").arg(i % 700));
            // Data runs from 3000 down to 1, distinct and never 0, so a lost or swapped value
            // shows in the comparison.
            dados.append(i + 1);
        }
        CaixaEntrada emLote;
        CaixaEntrada umAUm;
        // Sorting is turned on while both boxes are empty, so the entries are placed in order by
        // the filling itself.
        emLote.DefineOrdenada(true);
        umAUm.DefineOrdenada(true);
        emLote.Preenche(nomes, dados);
        for (int i = 0; i < nomes.size(); ++i)
            umAUm.Adiciona(nomes.at(i), dados.at(i));
        QCOMPARE(emLote.Quantidade(), 3000);
        // Covers the data as well as the texts, so equal names must also come out in the same
        // order.
        QCOMPARE(Conteudo(emLote), Conteudo(umAUm));
        // An independent check of the order, as two boxes that agree could both be wrong. Equal
        // neighbours are allowed, since names repeat.
        QCollator colador(QLocale(QLocale::Portuguese, QLocale::Brazil));
        colador.setCaseSensitivity(Qt::CaseInsensitive);
        // Stops one short of the end because each step compares an entry with the next, counting
        // from 1.
        for (int i = 1; i < emLote.Quantidade(); ++i)
            QVERIFY2(colador.compare(emLote.Item(i), emLote.Item(i + 1)) <= 0, qPrintable(emLote.Item(i)));
    }
};

QTEST_MAIN(TesteCaixaPreenche)
#include "tst_caixa_entrada_preenche.moc"
