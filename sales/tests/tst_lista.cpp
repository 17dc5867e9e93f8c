// The list behind the sales window: which documents it holds and in which order, each mode back
// on its own last record shown, the captions per mode, and the position kept by OrdenarRezove.
#include "core/Cursor.h"
#include "core/ListaVendas.h"
#include "core/Procura.h"
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/ListaLinhas.h"
#include "ui/Twips.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using teste::JanelaVendas;

namespace {

// Quotes of one day whose customers sort only in the Portuguese case-insensitive order, one of
// an earlier day, and documents the list must leave out: a deleted customer, a seller as customer.
void Ordem(comum::BancoDados& b) {
    const QDate dia(2009, 5, 4);
    const qint64 vera = teste::Pessoa(b, QStringLiteral("Vera Vendas"), 2);
    for (const char* nome : {"Bruno Lima", "alberto Reis", "Ana Souza", "Álvaro Neves"})
        teste::Documento(
            b, QStringLiteral("ORC%1").arg(b.valor("SELECT COUNT(*) FROM Venda").toInt() + 1, 4, 10, QLatin1Char('0')),
            dia, teste::Pessoa(b, QString::fromUtf8(nome)), false, vera);
    teste::Documento(b, QStringLiteral("ORC0005"), dia.addDays(-1), teste::Pessoa(b, QStringLiteral("Zeca")), false);
    teste::Documento(b, QStringLiteral("ORC0006"), dia.addDays(-2), 9999, false);
    teste::Documento(b, QStringLiteral("ORC0007"), dia.addDays(-2), vera, false);
    teste::Documento(b, QStringLiteral("PED0001"), dia, teste::Pessoa(b, QStringLiteral("Pedro")), true);
}

// The customer names of the list from the first record to the last, by the navigation buttons.
QStringList Percorre(JanelaVendas& j) {
    QStringList nomes;
    j.janela->Movimento_Click(0);
    for (int i = 0; i < j.janela->TotalRegistros; ++i) {
        nomes << j.janela->TextoC(2)->Texto();
        j.janela->Movimento_Click(4);
    }
    return nomes;
}

// A list far longer than what the window reads at once from either end: 300 quotes of 30 days,
// ten a day, of customers whose names interleave across the days.
constexpr int Longa = 300;
void ListaLonga(comum::BancoDados& b) {
    QList<qint64> clientes;
    for (int i = 0; i < 37; ++i)
        clientes << teste::Pessoa(b, QStringLiteral("Cliente %1").arg(i * 7 % 37, 2, 10, QLatin1Char('0')));
    for (int i = 0; i < Longa; ++i)
        teste::Documento(b, QStringLiteral("ORC%1").arg(i + 1, 4, 10, QLatin1Char('0')), QDate(2009, 1, 1 + i % 30),
                         clientes[i % clientes.size()], false);
}

// The codes of the list in its order, read through a list of its own.
QList<qint64> CodigosEmOrdem(JanelaVendas& j) {
    QList<qint64> r;
    comum::Cursor c(j.banco, vendas::FonteListaVendas(j.janela->ModoPedido));
    for (c.MoveFirst(); !c.EOF(); c.MoveNext())
        r << c.inteiro(QStringLiteral("Venda.Codigo"));
    return r;
}

void VaiPara(JanelaVendas& j, int posicao) {
    j.janela->Movimento_Click(0);
    for (int i = 1; i < posicao; ++i)
        j.janela->Movimento_Click(4);
}

} // namespace

class TstLista : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void ordemDataENome() {
        JanelaVendas j(Ordem);
        QVERIFY(j.carregou);
        QCOMPARE(j.janela->TotalRegistros, 5);
        QCOMPARE(Percorre(j), (QStringList{"Zeca", "alberto Reis", "Álvaro Neves", "Ana Souza", "Bruno Lima"}));
        QVERIFY(j.janela->TextoSQL.contains(QStringLiteral("ORDER BY Venda.DataDocumento, Clientes.Nome")));
    }

    void semClienteFicaFora() {
        JanelaVendas j(Ordem);
        QStringList numeros;
        j.janela->Movimento_Click(0);
        for (int i = 0; i < j.janela->TotalRegistros; ++i, j.janela->Movimento_Click(4))
            numeros << j.janela->DadosRezove().texto(QStringLiteral("NumeroDocumento"));
        QCOMPARE(numeros.size(), 5);
        QVERIFY(numeros.contains(QStringLiteral("ORC0005")));
        QVERIFY(!numeros.contains(QStringLiteral("ORC0006")));
        QVERIFY(!numeros.contains(QStringLiteral("ORC0007")));
        QVERIFY(!numeros.contains(QStringLiteral("PED0001")));
        QVERIFY(j.clica("ID_Pedidos"));
        QCOMPARE(j.janela->TotalRegistros, 1);
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/1"));
    }

    // Each mode comes back on the record it showed last, with that record's own position.
    void cadaModoVoltaAoSeu() {
        JanelaVendas j;
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
        QCOMPARE(j.janela->TextoC(2)->Texto(), QStringLiteral("Ana Souza"));
        VaiPara(j, 3);
        const qint64 orcamento = j.janela->CodigoAtual;
        QCOMPARE(j.janela->CodigoOrcamentoVisto, orcamento);
        QVERIFY(j.clica("ID_Pedidos"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/2"));
        QCOMPARE(j.janela->TextoC(2)->Texto(), QStringLiteral("Bruno Lima"));
        j.janela->Movimento_Click(5);
        const qint64 pedido = j.janela->CodigoAtual;
        QVERIFY(j.clica("ID_Orcamentos"));
        QCOMPARE(j.janela->CodigoAtual, orcamento);
        QCOMPARE(j.janela->RegistroAtual, 3);
        QCOMPARE(j.status(3), QStringLiteral("Registro 3/3"));
        QCOMPARE(j.janela->TextoC(2)->Texto(), QStringLiteral("Carlos Dias"));
        QVERIFY(j.clica("ID_Pedidos"));
        QCOMPARE(j.janela->CodigoAtual, pedido);
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/2"));
        QCOMPARE(j.janela->CodigoOrcamentoVisto, orcamento);
        QCOMPARE(j.janela->CodigoPedidoVisto, pedido);
    }

    // The record last shown is gone (deleted, converted): the list opens on its first record and
    // the counter says so, never the old position of the other list.
    void registroVistoSumiu() {
        JanelaVendas j;
        VaiPara(j, 3);
        const qint64 sumiu = j.janela->CodigoAtual;
        QVERIFY(j.clica("ID_Pedidos"));
        j.janela->Movimento_Click(5);
        j.banco.executa(QStringLiteral("DELETE FROM Venda WHERE Codigo = ?"), {sumiu});
        QVERIFY(j.clica("ID_Orcamentos"));
        QCOMPARE(j.janela->TotalRegistros, 2);
        QCOMPARE(j.janela->RegistroAtual, 1);
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/2"));
        QCOMPARE(j.janela->TextoC(2)->Texto(), QStringLiteral("Ana Souza"));
        QCOMPARE(j.janela->DadosRezove().AbsolutePosition(), 0);
    }

    void listaVazia() {
        JanelaVendas j([](comum::BancoDados& b) {
            teste::DadosPadrao(b);
            b.executa(QStringLiteral("DELETE FROM Venda WHERE Venda <> 0"));
        });
        QVERIFY(j.clica("ID_Pedidos"));
        QCOMPARE(j.janela->TotalRegistros, 0);
        QCOMPARE(j.janela->RegistroAtual, 0);
        QCOMPARE(j.status(3), QStringLiteral("Registro 0/0"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(!j.janela->Movimento(i)->isEnabled());
        QVERIFY(j.janela->TextoC(2)->Texto().isEmpty());
        QCOMPARE(j.janela->CodigoAtual, 0);
        for (const char* id : {"ID_Alterar", "ID_Excluir", "ID_Transf_em_Orcamento", "ID_Filtrar"})
            QVERIFY2(!j.habilitada(id), id);
        // Back to quotes: the list and its tools come back.
        QVERIFY(j.clica("ID_Orcamentos"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
        for (const char* id : {"ID_Alterar", "ID_Excluir", "ID_Transf_em_Pedido", "ID_Filtrar"})
            QVERIFY2(j.habilitada(id), id);
    }

    void legendasPorModo_data() {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QStringList>("legendas"); // DataPed, NumPed, DescrPed
        QTest::addColumn<bool>("validade");        // DataValRot, DataValidade and OrcPerdido shown
        QTest::newRow("orders") << true << QStringList{"Data Pedido", "Número do Pedido", "Descrição do Pedido"}
                                << false;
        QTest::newRow("quotes") << false << QStringList{"Data Orçam.", "Número do Orçamento", "Descrição do Orçamento"}
                                << true;
    }
    void legendasPorModo() {
        QFETCH(bool, pedido);
        QFETCH(QStringList, legendas);
        QFETCH(bool, validade);
        JanelaVendas j;
        // Through the other mode first, so every caption is written by the mode asked for.
        QVERIFY(j.clica(pedido ? "ID_Orcamentos" : "ID_Pedidos"));
        QVERIFY(j.clica(pedido ? "ID_Pedidos" : "ID_Orcamentos"));
        vendas::VendForm& v = *j.janela;
        QCOMPARE((QStringList{v.DataPed()->text(), v.NumPed()->text(), v.DescrPed()->text()}), legendas);
        QCOMPARE(!v.DataValRot()->isHidden(), validade);
        QCOMPARE(!v.DataValidade()->isHidden(), validade);
        QCOMPARE(!v.OrcPerdido()->isHidden(), validade);
        QCOMPARE(!v.Rot_Entregar()->isHidden(), !validade);
        const int largura = pedido ? v.TextoC(4)->width() : comum::EmPixels(4500);
        QCOMPARE(v.ComboCli()->width(), largura);
        QCOMPARE(v.TextoC(2)->width(), largura);
    }

    void preparandoTelaEscondendo() {
        JanelaVendas j;
        vendas::VendForm& v = *j.janela;
        v.LinhaProd = 2;
        v.LinhaPagto = 3;
        const QString contador = j.status(3);
        v.PreparandoTela(false);
        QVERIFY(v.Pasta()->isHidden());
        for (int i = 0; i < 6; ++i)
            QVERIFY(v.Movimento(i)->isHidden());
        QCOMPARE(v.LinhaProd, 0);
        QCOMPARE(v.LinhaPagto, 0);
        QCOMPARE(v.NumPed()->text(), QStringLiteral("Número do Orçamento"));
        QCOMPARE(j.status(3), contador);
        QCOMPARE(v.RegistroAtual, 1);
    }

    // After a save elsewhere changed the date, the list read again stands on the same record at
    // its new place; a record no longer there leaves the list on the old position's record.
    void ordenarRezove() {
        JanelaVendas j;
        vendas::VendForm& v = *j.janela;
        QCOMPARE(v.TextoC(2)->Texto(), QStringLiteral("Ana Souza"));
        const qint64 ana = v.CodigoAtual;
        j.banco.executa(QStringLiteral("UPDATE Venda SET DataDocumento = '2009-06-01' WHERE Codigo = ?"), {ana});
        v.OrdenarRezove(QStringLiteral("ana souza"), ana);
        QCOMPARE(v.RegistroAtual, 3);
        QCOMPARE(v.DadosRezove().inteiro(QStringLiteral("Venda.Codigo")), ana);
        // Another name with that code is not that record.
        v.RegistroAtual = 2;
        v.OrdenarRezove(QStringLiteral("Bruno Lima"), ana);
        QCOMPARE(v.RegistroAtual, 2);
        QCOMPARE(v.DadosRezove().AbsolutePosition(), 1);
        // Gone, and the list shorter than the old position: the last record.
        j.banco.executa(QStringLiteral("DELETE FROM Venda WHERE Codigo = ?"), {ana});
        v.RegistroAtual = 3;
        v.OrdenarRezove(QStringLiteral("Ana Souza"), ana);
        QCOMPARE(v.RegistroAtual, 2);
        QCOMPARE(v.DadosRezove().AbsolutePosition(), 1);
        QVERIFY(j.mensagens().isEmpty());
    }

    // A save on the first, a middle and the last record of a long list: the list read again stands
    // on the saved record at its place, and the window browses on from there.
    void gravarNaListaLonga_data() {
        QTest::addColumn<int>("posicao");
        QTest::newRow("first") << 1;
        QTest::newRow("middle") << Longa / 2;
        QTest::newRow("last") << Longa;
    }
    void gravarNaListaLonga() {
        QFETCH(int, posicao);
        JanelaVendas j(ListaLonga);
        vendas::VendForm& v = *j.janela;
        QCOMPARE(v.TotalRegistros, Longa);
        const QList<qint64> ordem = CodigosEmOrdem(j);
        const qint64 codigo = ordem[posicao - 1];
        VaiPara(j, posicao);
        QCOMPARE(v.CodigoAtual, codigo);
        // What the save's end does once its rows are written.
        j.banco.executa(QStringLiteral("UPDATE Venda SET Historico = 'gravado' WHERE Codigo = ?"), {codigo});
        v.OrdenarRezove(v.ClienteAtual, v.CodigoAtual);
        QCOMPARE(v.RegistroAtual, posicao);
        QCOMPARE(v.DadosRezove().AbsolutePosition(), posicao - 1);
        QCOMPARE(v.DadosRezove().inteiro(QStringLiteral("Venda.Codigo")), codigo);
        v.NumerandoRegistro();
        QCOMPARE(j.status(3), QStringLiteral("Registro %1/%2").arg(posicao).arg(Longa));
        // Browsing on: the next record (or the last stays), then back.
        v.Movimento_Click(4);
        QCOMPARE(v.CodigoAtual, ordem[std::min(posicao, Longa - 1)]);
        v.Movimento_Click(1);
        QCOMPARE(v.CodigoAtual, ordem[std::max(std::min(posicao, Longa - 1) - 1, 0)]);
        QVERIFY(j.mensagens().isEmpty());
    }

    // A filter's result on a long list: one match in the middle, and every document marked. The
    // filter row walks the marks and the counter follows.
    void filtroNaListaLonga() {
        JanelaVendas j(ListaLonga);
        vendas::VendForm& v = *j.janela;
        const QList<qint64> ordem = CodigosEmOrdem(j);
        const auto filtra = [&](const QList<qint64>& marcados) {
            comum::MarcaSomente(j.banco, QStringLiteral("Venda"), QStringLiteral("Codigo"), marcados);
            v.OrdenarRezove(v.ClienteAtual, v.CodigoAtual);
            v.TotalMarcados = int(marcados.size());
            v.PosicionandoMovimento(v.Pasta(), false);
            v.MoveFiltroVer(v.Pasta(), true);
            v.MoveFiltro_Click(0);
        };
        filtra({ordem[Longa / 2]});
        QCOMPARE(v.RegistroAtual, Longa / 2 + 1);
        QCOMPARE(v.CodigoAtual, ordem[Longa / 2]);
        v.MoveFiltro_Click(4);
        QCOMPARE(v.CodigoAtual, ordem[Longa / 2]);

        filtra(ordem);
        QCOMPARE(v.RegistroAtual, 1);
        QCOMPARE(v.CodigoAtual, ordem.first());
        v.MoveFiltro_Click(3);
        QCOMPARE(v.RegistroAtual, 2);
        v.MoveFiltro_Click(4);
        QCOMPARE(v.RegistroAtual, Longa);
        QCOMPARE(v.CodigoAtual, ordem.last());
        v.MoveFiltro_Click(1);
        QCOMPARE(v.CodigoAtual, ordem[Longa - 2]);
        QVERIFY(j.mensagens().isEmpty());
    }

    // The stored seven characters sit on the header's "&&&-####", each in its own place.
    void numeroNaMascara_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("kind, series, digits") << "OAB0001"
                                              << "OAB-0001";
        QTest::newRow("already laid out") << "123-4567"
                                          << "123-4567";
        QTest::newRow("blank inside keeps its place") << "P 10001"
                                                      << "P 1-0001";
        QTest::newRow("short") << "P12"
                               << "P12-    ";
        QTest::newRow("seven blanks") << "       "
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void numeroNaMascara() {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QCOMPARE(vendas::NumeroNaMascara(guardado), mostrado);
        comum::CampoMascara campo;
        campo.DefineMascara(QStringLiteral("&&&-####"));
        campo.DefineMarcador(QLatin1Char(' '));
        campo.DefineTexto(vendas::NumeroNaMascara(guardado));
        QCOMPARE(campo.Texto(), mostrado.isEmpty() ? QStringLiteral("   -    ") : mostrado);
    }

    void limpandoListas() {
        JanelaVendas j;
        j.janela->Lista()->InsertRow(QStringLiteral("01-01-2009\t\t\t\t\t10"));
        j.janela->ListaProd()->InsertRow(QStringLiteral("Bloco\tun\t1"));
        j.janela->LimpandoListas();
        QCOMPARE(j.janela->Lista()->ListCount(), 0);
        QCOMPARE(j.janela->ListaProd()->ListCount(), 0);
    }
};

QTEST_MAIN(TstLista)
#include "tst_lista.moc"
