// The bank register's rows and the reconciliation: the thirteen-field row text (empty columns, each
// kind, reconciled), the three views with the account bound and their count and total, the nine sort
// orders (cheque numbers compared as numbers, ties keeping the list's order), the selection texts,
// the projected reconciled balance, and Conciliando (toggles by the flag shown, SaldoBanco moved only
// by stored changes and to the exact cent, rows gone, no date) with its crash harness.
#include "bank/core/ConciliacaoBanco.h"
#include "bank/core/ListasBanco.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>
#include <numeric>

using namespace banco;
using comum::Moeda;

namespace {

const QDate Extrato(2009, 4, 30);

// Account 1 with a movement of each kind and state, account 2 with one cheque, account 3 empty.
//  1 cheque "10" 05-03 open, no pay date          2 cheque "9" 05-03 post-dated 10-04
//  3 cheque "011" 01-03 reconciled on 20-03       4 debit "5" 02-03 reconciled
//  5 deposit without number 03-03 reconciled      6 credit cancelled
//  7 cheque with every column empty               8 cheque of account 2
//  9 cheque posted by payables, post-dated 01-04  10 cheque "ABC" 06-03 open, 0,10
// 11 cheque "13" 06-03 open, 0,20
void Registro(comum::BancoDados& b) {
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, SaldoAtual, SaldoBanco) "
              "VALUES (1, 'Banco do Brasil', 'Movimento', 1, 0, NULL), (2, 'Itaú', 'Outra', 341, 0, 0), "
              "(3, 'Bradesco', 'Sem lançamentos', 237, 0, 0)");
    b.executa("INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, CodigoCompra, NumCheque, Historico, "
              "Valor, Operacao, Favorecido, Nominal, Cruzado, DataEmissao, DataPagamento, Cancelado, Conciliado, "
              "Marca) VALUES "
              "(1, 1, 20, NULL, '10', ' Aluguel  ', 100, 0, 'Ana', -1, 0, '2009-03-05', NULL, 0, 0, 0), "
              "(2, 1, 21, NULL, '9', 'Cimento', 250, 0, 'bruno', 0, -1, '2009-03-05', '2009-04-10', 0, 0, 0), "
              "(3, 1, 22, NULL, '011', 'Areia', 1000, 0, 'Carlos', 0, 0, '2009-03-01', '2009-03-20', 0, -1, 0), "
              "(4, 1, 23, NULL, '5', 'Tarifa', 30.5, 1, 'Banco', 0, 0, '2009-03-02', NULL, 0, -1, 0), "
              "(5, 1, 1, NULL, '', 'Depósito', 1234.56, 2, '', 0, 0, '2009-03-03', NULL, 0, -1, 0), "
              "(6, 1, 2, NULL, '7', 'Estorno', 40, 3, '', 0, 0, '2009-03-04', NULL, -1, -1, 0), "
              "(7, 1, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
              "(8, 2, 20, NULL, '1', 'Outra conta', 70, 0, 'Ana', 0, 0, '2009-03-05', NULL, 0, 0, 0), "
              "(9, 1, 20, 55, '12', 'Compra 55', 1000, 0, 'Fornecedor', 0, 0, '2009-03-06', '2009-04-01', 0, 0, 0), "
              "(10, 1, 20, NULL, 'ABC', 'Sem número', 0.1, 0, 'Zé', 0, 0, '2009-03-06', NULL, 0, 0, 0), "
              "(11, 1, 20, NULL, '13', 'Selos', 0.2, 0, 'Zé', 0, 0, '2009-03-06', NULL, 0, 0, 0)");
}

QString Codigos(const QList<LinhaBanco>& linhas, const QList<int>& ordem = {}) {
    QStringList r;
    for (int i = 0; i < linhas.size(); ++i)
        r << QString::number(linhas.at(ordem.isEmpty() ? i : ordem.at(i)).Codigo);
    return r.join(QLatin1Char(','));
}

// "Conciliado|DataPagamento" as stored.
QString Estado(comum::BancoDados& b, qint64 codigo) {
    QSqlQuery q = b.consulta("SELECT Conciliado, DataPagamento FROM BancosControle WHERE Codigo = ?", {codigo});
    if (!q.next()) return QStringLiteral("(nenhum)");
    return q.value(0).toString() + QLatin1Char('|') +
           (q.value(1).isNull() ? QStringLiteral("NULL") : q.value(1).toString());
}

// "1:F,3:V": codes with the flag the list shows.
QList<Selecionada> Selecao(const QString& texto) {
    QList<Selecionada> r;
    for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r.append(
            {s.section(QLatin1Char(':'), 0, 0).toLongLong(), s.section(QLatin1Char(':'), 1) == QLatin1String("V")});
    return r;
}

// The query plan's steps joined by " | ".
QString Plano(comum::BancoDados& b, const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = b.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, parametros);
    QStringList plano;
    while (q.next())
        plano << q.value(3).toString();
    return plano.join(QLatin1String(" | "));
}

} // namespace

class TstListasBanco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textoDaLinha_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cheque aberto, histórico aparado")
            << qint64(1) << "Cheque\t10\t05-03-2009\tAna\t\t\t100\tAluguel\tFalso\tVerdadeiro\tFalso\t20\t1";
        QTest::newRow("pré-datado cruzado")
            << qint64(2) << "Cheque\t9\t05-03-2009\tbruno\t10-04-2009\t\t250\tCimento\tFalso\tFalso\tVerdadeiro\t21\t2";
        QTest::newRow("conciliado, número com zero à esquerda")
            << qint64(3)
            << "Cheque\t011\t01-03-2009\tCarlos\t20-03-2009\t\t1000\tAreia\tVerdadeiro\tFalso\tFalso\t22\t3";
        QTest::newRow("débito com centavos")
            << qint64(4) << "Débito\t5\t02-03-2009\tBanco\t\t\t30,5\tTarifa\tVerdadeiro\tFalso\tFalso\t23\t4";
        QTest::newRow("depósito sem número")
            << qint64(5) << "Depósito\t\t03-03-2009\t\t\t\t1234,56\tDepósito\tVerdadeiro\tFalso\tFalso\t1\t5";
        QTest::newRow("crédito cancelado (lido por código)")
            << qint64(6) << "Crédito\t7\t04-03-2009\t\t\t\t40\tEstorno\tVerdadeiro\tFalso\tFalso\t2\t6";
        QTest::newRow("colunas vazias: células vazias, valor 0")
            << qint64(7) << "Cheque\t\t\t\t\t\t0\t\tFalso\tFalso\tFalso\t0\t7";
    }
    void textoDaLinha() {
        QFETCH(qint64, codigo);
        QFETCH(QString, texto);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        const auto linha = LeLinha(*b, 1, codigo);
        QVERIFY(linha);
        QCOMPARE(TextoDaLinha(*linha), texto);
        QCOMPARE(texto.split(QLatin1Char('\t')).size(), coluna::Quantidade);
        // The list's fill builds the same text as the single-row read.
        const Listagem l = ChequesGerais(*b, 1);
        for (int i = 0; i < l.Linhas.size(); ++i)
            if (l.Linhas.at(i).Codigo == codigo) QCOMPARE(l.Textos.at(i), texto);
        // A movement of another account is not this account's row.
        QVERIFY(!LeLinha(*b, 2, codigo));
    }

    // Field 6 is written from the exact amount; it must read as the common plain-number text does.
    void textoDoValor_data() {
        QTest::addColumn<qint64>("dezMilesimos");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("centavos") << qint64(1000);
        QTest::newRow("negativo abaixo de um") << qint64(-1000);
        QTest::newRow("três casas") << qint64(101250);
        QTest::newRow("quatro casas") << qint64(999999999999);
        QTest::newRow("inteiro negativo") << qint64(-50000);
        QTest::newRow("zero no meio") << qint64(12340500);
    }
    void textoDoValor() {
        QFETCH(qint64, dezMilesimos);
        LinhaBanco l;
        l.Valor = Moeda::deDezMilesimos(dezMilesimos);
        QCOMPARE(TextoDaLinha(l).section(QLatin1Char('\t'), coluna::Valor, coluna::Valor),
                 comum::TextoBR(l.Valor.paraDouble()));
    }

    void visoes_data() {
        QTest::addColumn<qint64>("conta");
        QTest::addColumn<int>("visao");
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<qint64>("total"); // ten-thousandths
        // Numbers compared as text by the query: "10" before "9", digits before letters.
        QTest::newRow("gerais: sem cancelados nem outra conta")
            << qint64(1) << int(Visao::Gerais) << "7,3,4,5,1,2,9,11,10"
            << "" << qint64(36153600);
        QTest::newRow("emitidos: cheques abertos sem data de pagamento")
            << qint64(1) << int(Visao::Emitidos) << "7,1,11,10"
            << "4 Cheques Emitidos - Total  100,30" << qint64(1003000);
        QTest::newRow("pré-datados, com o do contas a pagar, por data de pagamento")
            << qint64(1) << int(Visao::Predatados) << "9,2"
            << "2 Cheques Pré-datatos - Total  1.250,00" << qint64(12500000);
        QTest::newRow("outra conta") << qint64(2) << int(Visao::Gerais) << "8"
                                     << "" << qint64(700000);
        QTest::newRow("conta sem cheques abertos") << qint64(3) << int(Visao::Emitidos) << ""
                                                   << "0 Cheques Emitidos - Total  0,00" << qint64(0);
        QTest::newRow("conta sem pré-datados") << qint64(3) << int(Visao::Predatados) << ""
                                               << "0 Cheques Pré-datatos - Total  0,00" << qint64(0);
    }
    void visoes() {
        QFETCH(qint64, conta);
        QFETCH(int, visao);
        QFETCH(QString, codigos);
        QFETCH(QString, legenda);
        QFETCH(qint64, total);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        const Listagem l = Listando(*b, conta, Visao(visao));
        QCOMPARE(Codigos(l.Linhas), codigos);
        QCOMPARE(l.Textos.size(), l.Linhas.size());
        QCOMPARE(l.Quantidade, int(l.Linhas.size()));
        QCOMPARE(l.Legenda, legenda);
        QCOMPARE(l.Total, Moeda::deDezMilesimos(total));
    }

    // The first rows of a view: at least as many as asked and the rest of their last date (payment
    // date for the post-dated view), the first rows of the whole read in its order; the Normal sort
    // of them gives the first rows of the whole sorted (numbers "10" and "9" change places within a
    // day, so a day cut in two would not).
    void primeirasLinhas_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<int>("primeiros");
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<bool>("inteira");
        const int gerais = int(Visao::Gerais);
        // 7 has no date (first); 1 and 2 share 05-03; 9, 11 and 10 share 06-03.
        QTest::newRow("gerais, 1: a linha sem data") << gerais << 1 << "7" << false;
        QTest::newRow("gerais, 4") << gerais << 4 << "7,3,4,5" << false;
        QTest::newRow("gerais, 5: o dia inteiro") << gerais << 5 << "7,3,4,5,1,2" << false;
        QTest::newRow("gerais, 6") << gerais << 6 << "7,3,4,5,1,2" << false;
        QTest::newRow("gerais, 7: o último dia inteiro") << gerais << 7 << "7,3,4,5,1,2,9,11,10" << true;
        QTest::newRow("gerais, tantas quantas há") << gerais << 9 << "7,3,4,5,1,2,9,11,10" << true;
        QTest::newRow("gerais, mais que há") << gerais << 50 << "7,3,4,5,1,2,9,11,10" << true;
        QTest::newRow("emitidos, 2") << int(Visao::Emitidos) << 2 << "7,1" << false;
        QTest::newRow("emitidos, 3: o último dia inteiro") << int(Visao::Emitidos) << 3 << "7,1,11,10" << true;
        QTest::newRow("pré-datados, 1: pela data de pagamento") << int(Visao::Predatados) << 1 << "9" << false;
    }
    void primeirasLinhas() {
        QFETCH(int, visao);
        QFETCH(int, primeiros);
        QFETCH(QString, codigos);
        QFETCH(bool, inteira);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        const Listagem l = Listando(*b, 1, Visao(visao), primeiros);
        QCOMPARE(Codigos(l.Linhas), codigos);
        QCOMPARE(l.Inteira, inteira);
        QCOMPARE(l.Quantidade, int(l.Linhas.size()));
        const Listagem toda = Listando(*b, 1, Visao(visao));
        QVERIFY(toda.Inteira);
        for (int i = 0; i < l.Linhas.size(); ++i)
            QCOMPARE(l.Textos.at(i), toda.Textos.at(i));
        const Ordem normal = *OrdemDaChave(QStringLiteral("Normal"));
        if (Visao(visao) != Visao::Predatados)
            QCOMPARE(Codigos(l.Linhas, Reordenando(l.Linhas, normal)),
                     Codigos(toda.Linhas, Reordenando(toda.Linhas, normal)).left(codigos.size()));
    }

    // Stopping after the first rows reads no more: the account's index gives the normal view in
    // date order, a sort only within a date and number.
    void primeirasLinhasPeloIndice() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        const QString texto =
            Plano(*b,
                  QStringLiteral("SELECT Codigo FROM BancosControle WHERE CodigoBanco = ? AND "
                                 "COALESCE(Cancelado, 0) = 0 ORDER BY DataEmissao, NumCheque, Codigo"),
                  {qint64(1)});
        QVERIFY2(texto.contains(QLatin1String("INDEX ix_BancosControle_CodigoBanco")), qPrintable(texto));
        QVERIFY2(!texto.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")), qPrintable(texto));
    }

    // A long register is mostly reconciled movements: the open cheques are read by their own index,
    // never by a walk of the account's register (which the planner prefers to spare the sort).
    void chequesAbertosPeloIndice() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        const QString texto = Plano(*b,
                                    QStringLiteral("SELECT Codigo FROM BancosControle ") + OndeChequesAbertos() +
                                        QStringLiteral("ORDER BY DataEmissao, NumCheque, Codigo"),
                                    {qint64(1), qint64(1)});
        QVERIFY2(texto.contains(QLatin1String("USING COVERING INDEX ix_BancosControle_Conciliado")), qPrintable(texto));
        QVERIFY2(!texto.contains(QLatin1String("ix_BancosControle_CodigoBanco")), qPrintable(texto));
        QVERIFY2(!texto.contains(QLatin1String("SCAN BancosControle")), qPrintable(texto));
    }

    void saldoCheques_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("três pré-datados")
            << int(Visao::Predatados) << 3 << qint64(13500000) << "3 Cheques Pré-datatos - Total  1.350,00";
        QTest::newRow("milhão") << int(Visao::Emitidos) << 12 << qint64(12345678900)
                                << "12 Cheques Emitidos - Total  1.234.567,89";
        QTest::newRow("menos de um real")
            << int(Visao::Emitidos) << 1 << qint64(5000) << "1 Cheques Emitidos - Total  0,50";
        QTest::newRow("visão normal sem legenda") << int(Visao::Gerais) << 5 << qint64(10000) << "";
    }
    void saldoCheques() {
        QFETCH(int, visao);
        QFETCH(int, quantidade);
        QFETCH(qint64, total);
        QFETCH(QString, legenda);
        QCOMPARE(SaldoCheques(Visao(visao), quantidade, Moeda::deDezMilesimos(total)), legenda);
    }

    void ordens_data() {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("codigos");
        // The normal view's rows: 7,3,4,5,1,2,9,11,10. An empty date sorts first.
        // No number (empty, "ABC") reads 0.
        QTest::newRow("Normal: 9 antes de 10") << "Normal"
                                               << "7,3,4,5,2,1,10,9,11";
        QTest::newRow("DatadeEmissao") << "DatadeEmissao"
                                       << "7,3,4,5,2,1,10,9,11";
        QTest::newRow("TipodeOperacao: empates na ordem da lista") << "TipodeOperacao"
                                                                   << "7,3,1,2,9,11,10,4,5";
        QTest::newRow("Numero: 011 depois de 10") << "Numero"
                                                  << "7,5,10,4,2,1,3,9,11";
        QTest::newRow("Favorecido sem caixa") << "Favorecido"
                                              << "7,5,1,4,2,3,9,10,11";
        QTest::newRow("BomparaData") << "BomparaData"
                                     << "7,5,10,4,1,11,3,9,2";
        QTest::newRow("ValorLancto: valores iguais por número") << "ValorLancto"
                                                                << "7,10,11,4,1,2,3,9,5";
        QTest::newRow("Historico") << "Historico"
                                   << "7,1,3,2,9,5,11,10,4";
        QTest::newRow("Conciliacao: conciliados primeiro") << "Conciliacao"
                                                           << "5,4,3,7,10,2,1,9,11";
    }
    void ordens() {
        QFETCH(QString, chave);
        QFETCH(QString, codigos);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        const Listagem l = ChequesGerais(*b, 1);
        const auto ordem = OrdemDaChave(chave);
        QVERIFY(ordem);
        const QList<int> indices = Reordenando(l.Linhas, *ordem);
        QCOMPARE(Codigos(l.Linhas, indices), codigos);
        // The single comparison the list control may use agrees with the sort.
        for (int i = 1; i < indices.size(); ++i)
            QVERIFY(ComparaLinhas(l.Linhas.at(indices.at(i - 1)), l.Linhas.at(indices.at(i)), *ordem) <= 0);
        QVERIFY(!OrdemDaChave(QStringLiteral("Ordenarpor")));
    }

    // Text keys are ranked once per distinct text: the order must be the one a stable sort by the
    // row comparison gives, with texts equal under the collation (case, spaces kept apart by the
    // trim) tied and kept in list order, and accents, empty texts and repeats in between.
    void ordensComoComparacaoLinhaALinha() {
        const QStringList nomes = {QStringLiteral("ana"),   QStringLiteral("Ana"),  QStringLiteral("ANA "),
                                   QStringLiteral("Ána"),   QString(),              QStringLiteral("bruno"),
                                   QStringLiteral("Bruno"), QStringLiteral("zé"),   QStringLiteral("Zé"),
                                   QStringLiteral("ze"),    QStringLiteral("á"),    QStringLiteral("a")};
        QList<LinhaBanco> linhas;
        for (int i = 0; i < 60; ++i) {
            LinhaBanco l;
            l.Tipo = static_cast<Operacao>(i % 4);
            l.NumCheque = QString::number((i * 7) % 5);
            l.DataEmissao = i % 9 == 0 ? QDate() : QDate(2009, 3, 1 + i % 3);
            l.DataPagamento = i % 2 ? QDate() : QDate(2009, 4, 1 + i % 4);
            l.Favorecido = nomes.at(i % nomes.size());
            l.Historico = nomes.at((i * 5) % nomes.size()).trimmed();
            l.Valor = Moeda::deDezMilesimos((i % 6) * 1000 - 2000);
            l.Conciliado = i % 3 == 0;
            l.Codigo = i + 1;
            linhas << l;
        }
        for (const char* chave : {"Normal", "TipodeOperacao", "Numero", "Favorecido", "BomparaData", "ValorLancto",
                                  "Historico", "Conciliacao"}) {
            const auto ordem = OrdemDaChave(QLatin1String(chave));
            QVERIFY(ordem);
            QList<int> esperado(linhas.size());
            std::iota(esperado.begin(), esperado.end(), 0);
            std::stable_sort(esperado.begin(), esperado.end(), [&](int a, int b) {
                return ComparaLinhas(linhas.at(a), linhas.at(b), *ordem) < 0;
            });
            QCOMPARE(Codigos(linhas, Reordenando(linhas, *ordem)), Codigos(linhas, esperado));
        }
    }

    void selecao() {
        QCOMPARE(TextoSelecao(0), QStringLiteral("Nenhum lancto. selecionado"));
        QCOMPARE(TextoSelecao(1), QStringLiteral("Um lancto. selecionado"));
        QCOMPARE(TextoSelecao(2), QStringLiteral("2 lanctos. selecionados"));
        QCOMPARE(TextoSelecao(3), QStringLiteral("3 lanctos. selecionados"));
        LinhaBanco l;
        for (int op = 0; op <= 3; ++op) {
            l.Tipo = Operacao(op);
            QCOMPARE(PodeSelecionar(l), op == 0);
        }
    }

    void fazendoContas_data() {
        QTest::addColumn<QString>("saldo"); // SaldoBanco stored; "NULL" for none
        QTest::addColumn<QString>("selecionadas");
        QTest::addColumn<qint64>("projecao");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("nada, saldo vazio") << "NULL"
                                           << "" << qint64(0) << "Saldo Conciliado ,00";
        QTest::newRow("cheque aberto baixa") << "500"
                                             << "1" << qint64(4000000) << "Saldo Conciliado 400,00";
        QTest::newRow("conciliado e aberto de mesmo valor") << "500"
                                                            << "3,9" << qint64(5000000) << "Saldo Conciliado 500,00";
        QTest::newRow("débito e depósito desfeitos") << "0"
                                                     << "4,5" << qint64(-12040600) << "Saldo Conciliado -1.204,06";
        QTest::newRow("centavos sem deriva") << "0.3"
                                             << "10,11" << qint64(0) << "Saldo Conciliado ,00";
        QTest::newRow("menos de um") << "0.8"
                                     << "11,10" << qint64(5000) << "Saldo Conciliado ,50";
    }
    void fazendoContas() {
        QFETCH(QString, saldo);
        QFETCH(QString, selecionadas);
        QFETCH(qint64, projecao);
        QFETCH(QString, legenda);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        b->executa("UPDATE BancosContas SET SaldoBanco = ? WHERE CodigoBanco = 1",
                   {saldo == QLatin1String("NULL") ? QVariant() : QVariant(saldo.toDouble())});
        QList<LinhaBanco> linhas;
        for (const QString& c : selecionadas.split(QLatin1Char(','), Qt::SkipEmptyParts))
            linhas.append(*LeLinha(*b, 1, c.toLongLong()));
        const Projecao p = FazendoContas(*b, 1, linhas);
        QCOMPARE(p.Saldo, Moeda::deDezMilesimos(projecao));
        QCOMPARE(p.Legenda, legenda);
        // A preview writes nothing.
        QCOMPARE(b->valor("SELECT SaldoBanco FROM BancosContas WHERE CodigoBanco = 1").isNull(),
                 saldo == QLatin1String("NULL"));
    }

    void conciliando_data() {
        QTest::addColumn<QString>("saldo"); // SaldoBanco before; "NULL" for none
        QTest::addColumn<QString>("selecionadas");
        QTest::addColumn<bool>("comData");
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<double>("saldoFinal"); // stored afterwards, compared exactly
        QTest::addColumn<QString>("estados");   // "codigo=Conciliado|DataPagamento;..."
        QTest::addColumn<int>("naoEncontrados");
        QTest::newRow("cheque aberto conciliado") << "500"
                                                  << "1:F" << true << true << 400.0 << "1=-1|2009-04-30" << 0;
        QTest::newRow("cheque conciliado desfeito") << "500"
                                                    << "3:V" << true << true << 1500.0 << "3=0|NULL" << 0;
        QTest::newRow("um de cada, mesmo valor")
            << "500"
            << "3:V,9:F" << true << true << 500.0 << "3=0|NULL;9=-1|2009-04-30" << 0;
        QTest::newRow("nada selecionado, saldo vazio vira 0") << "NULL"
                                                              << "" << true << true << 0.0 << "" << 0;
        // The list was read before another PC reconciled (or undid) the movement: the flag it shows is
        // stale, the stored flag is already the one asked for, nothing moves twice.
        QTest::newRow("outro PC já conciliou") << "500"
                                               << "3:F" << true << true << 500.0 << "3=-1|2009-03-20" << 0;
        QTest::newRow("outro PC já desfez") << "500"
                                            << "1:V" << true << true << 500.0 << "1=0|NULL" << 0;
        QTest::newRow("excluído e de outra conta não contam")
            << "500"
            << "999:F,8:F,1:F" << true << true << 400.0 << "8=0|NULL;1=-1|2009-04-30" << 2;
        QTest::newRow("centavos exatos") << "0.3"
                                         << "10:F,11:F" << true << true << 0.0 << "10=-1|2009-04-30;11=-1|2009-04-30"
                                         << 0;
        QTest::newRow("débito e depósito desfeitos")
            << "0"
            << "4:V,5:V" << true << true << -1204.06 << "4=0|NULL;5=0|NULL" << 0;
        QTest::newRow("sem data, só desfazer") << "500"
                                               << "3:V" << false << true << 1500.0 << "3=0|NULL" << 0;
        QTest::newRow("sem data não concilia nada")
            << "500"
            << "3:V,1:F" << false << false << 500.0 << "1=0|NULL;3=-1|2009-03-20" << 0;
    }
    void conciliando() {
        QFETCH(QString, saldo);
        QFETCH(QString, selecionadas);
        QFETCH(bool, comData);
        QFETCH(bool, gravado);
        QFETCH(double, saldoFinal);
        QFETCH(QString, estados);
        QFETCH(int, naoEncontrados);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        b->executa("UPDATE BancosContas SET SaldoBanco = ? WHERE CodigoBanco = 1",
                   {saldo == QLatin1String("NULL") ? QVariant() : QVariant(saldo.toDouble())});
        const QList<Selecionada> sel = Selecao(selecionadas);
        const ResultadoConciliacao r = Conciliando(*b, 1, sel, comData ? Extrato : QDate());
        QCOMPARE(r.Gravado, gravado);
        QCOMPARE(r.Erro.isEmpty(), gravado);
        const QVariant guardado = b->valor("SELECT SaldoBanco FROM BancosContas WHERE CodigoBanco = 1");
        QCOMPARE(guardado.isNull(), !gravado && saldo == QLatin1String("NULL"));
        // Exact, not QCOMPARE's fuzzy compare: a running double would drift.
        QVERIFY2(guardado.toDouble() == saldoFinal, qPrintable(QString::number(guardado.toDouble(), 'g', 17)));
        for (const QString& e : estados.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QCOMPARE(e.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') +
                         Estado(*b, e.section('=', 0, 0).toLongLong()),
                     e);
        if (!gravado) return;
        QCOMPARE(r.SaldoBanco, Moeda::deDouble(saldoFinal));
        QCOMPARE(r.Legenda, LegendaSaldoBanco(r.SaldoBanco));
        QCOMPARE(r.NaoEncontrados, naoEncontrados);
        QCOMPARE(r.Linhas.size(), sel.size());
        // Each found row comes back as stored: the window rebuilds its text and picture from it.
        for (const Conciliada& c : r.Linhas) {
            QCOMPARE(c.Encontrado, LeLinha(*b, 1, c.Codigo).has_value());
            if (c.Encontrado) QCOMPARE(TextoDaLinha(c.Linha), TextoDaLinha(*LeLinha(*b, 1, c.Codigo)));
        }
        // Movements nobody selected keep their state.
        QCOMPARE(Estado(*b, 2), QStringLiteral("0|2009-04-10"));
    }

    void conciliandoContaExcluida() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Registro(*b);
        b->executa("DELETE FROM BancosContas WHERE CodigoBanco = 1");
        QCOMPARE(comum::teste::NumeroDoErro([&] { Conciliando(*b, 1, Selecao("1:F"), Extrato); }), 3167);
        QCOMPARE(Estado(*b, 1), QStringLiteral("0|NULL"));
    }

    void quedaConciliando() {
        const auto r = comum::teste::VerificaQueda(
            [](comum::BancoDados& b) {
                Registro(b);
                b.executa("UPDATE BancosContas SET SaldoBanco = 500 WHERE CodigoBanco = 1");
            },
            [](comum::BancoDados& b) { Conciliando(b, 1, Selecao("1:F,3:V,9:F,10:F"), Extrato); },
            {"BancosControle", "BancosContas"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstListasBanco)
#include "tst_listas_banco.moc"
