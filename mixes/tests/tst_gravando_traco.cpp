// Saving a mix row: variant numbering, new name against new variant, both in-use rules with the
// hand-over, renames, the columns an edited row writes, mass against volume storage, material
// codes, and refusals that leave the table as it was.
#include "core/BancoDados.h"
#include "core/GravandoTraco.h"
#include "core/ImpressaoDocumento.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSqlRecord>
#include <QtTest>

using namespace tracos;
using comum::BancoDados;

Q_DECLARE_METATYPE(tracos::SituacaoTraco)

namespace {

// One row of Deviro: name, variant, mix number, in use.
qint64 Linha(BancoDados& b, const QString& nome, int variante, qint64 codigoTraco, bool plantao) {
    b.executa("INSERT INTO Deviro (NomeTraco, TracoVariante, CodigoTraco, Plantao, Fator) VALUES (?, ?, ?, ?, '100')",
              {nome, variante, codigoTraco, plantao});
    return b.ultimoCodigo();
}

void ProdutoDoTraco(BancoDados& b, qint64 codigoTraco) {
    b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, CodigoTraco) VALUES (1, 'Bloco', ?)", {codigoTraco});
}

TracoTela Novo(const QString& nome) {
    TracoTela t;
    t.novo = true;
    t.nome = nome;
    t.emUso = true;
    t.fator = "080";
    t.forma = 0;
    t.textura = 1;
    t.destino = 2;
    t.dataDuvavoza = "31-08-2009";
    t.dataCotacao = "01-08-2009";
    return t;
}

TracoTela Edicao(BancoDados& b, qint64 codigo) {
    TracoTela t = Novo(b.valor("SELECT NomeTraco FROM Deviro WHERE Codigo = ?", {codigo}).toString());
    t.novo = false;
    t.codigo = codigo;
    t.nomeAnterior = t.nome;
    t.eraPlantao = b.valor("SELECT Plantao FROM Deviro WHERE Codigo = ?", {codigo}).toInt() != 0;
    t.emUso = t.eraPlantao;
    t.impressao = comum::ImpressaoDocumento(b, FormaTraco(), codigo);
    return t;
}

// "name:variant*" per row in name and variant order; * marks the variant in use.
QString Tabela(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT NomeTraco, TracoVariante, Plantao FROM Deviro ORDER BY NomeTraco, TracoVariante");
    while (q.next())
        r << QString("%1:%2%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt() ? "*" : "");
    return r.join(' ');
}

// Every column of every row, to prove that a refusal wrote nothing.
QString Tudo(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT * FROM Deviro ORDER BY Codigo");
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        r << c.join('|');
    }
    return r.join('\n');
}

QVariant Coluna(BancoDados& b, const QString& coluna, qint64 codigo) {
    return b.valor(QString("SELECT %1 FROM Deviro WHERE Codigo = ?").arg(coluna), {codigo});
}

} // namespace

class TstGravandoTraco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every column of Deviro changed by another command while the mix is open: a column the screen
    // writes refuses the save, writing nothing; any other (what the price update writes, the in-use
    // flag, marks) lets it through and keeps the other's value or the one the save works out (the
    // cost from the stored input costs, the flag by its rule, the update mark). The walk finds the
    // columns itself.
    void colunasDeOutrosComandos() {
        comum::teste::InstalaFalsos falsos;
        QStringList colunas;
        {
            comum::teste::PastaDadosTeste dados;
            const QSqlRecord r = dados.abre()->consulta("SELECT * FROM Deviro LIMIT 0").record();
            for (int i = 0; i < r.count(); ++i)
                colunas << r.fieldName(i);
        }
        QVERIFY(colunas.contains("PrecoCustoComPerda"));
        const QStringList daTela = FormaTraco().colunas;
        for (const QString& coluna : colunas) {
            if (coluna == QLatin1String("Codigo")) continue;
            comum::teste::PastaDadosTeste dados;
            auto b = dados.abre();
            const qint64 c = Linha(*b, "Mix", 0, 10, true);
            TracoTela t = Edicao(*b, c);
            t.dataCotacao = t.dataCotacaoLida = "01-08-2009"; // the quote date box as it was read
            dados.abre()->executa(QStringLiteral("UPDATE Deviro SET %1 = 77 WHERE Codigo = ?").arg(coluna), {c});
            const QString antes = Tudo(*b);
            const GravacaoTraco g = GravaTraco(*b, t);
            if (daTela.contains(coluna)) {
                QVERIFY2(g.situacao == SituacaoTraco::Alterado, qPrintable(coluna));
                QVERIFY2(Tudo(*b) == antes, qPrintable(coluna));
                continue;
            }
            QVERIFY2(g.situacao == SituacaoTraco::Gravado, qPrintable(coluna));
            const QVariant v = Coluna(*b, coluna, c);
            if (coluna == QLatin1String("Plantao"))
                QVERIFY(v.toInt() != 0); // in use, as the screen has it
            else if (coluna.startsWith(QLatin1String("PrecoCusto")))
                QVERIFY2(v.toLongLong() == 0, qPrintable(coluna)); // no input priced: 0 at the save
            else if (coluna == QLatin1String("Atualizado"))
                QCOMPARE(v.toInt(), 0);
            else
                QVERIFY2(v.toInt() == 77, qPrintable(coluna));
        }
    }

    void numeroVariante_data() {
        QTest::addColumn<QList<int>>("variantes");
        QTest::addColumn<int>("esperado");
        QTest::newRow("none stored") << QList<int>{} << 0;
        QTest::newRow("gap after 1") << QList<int>{0, 1, 3} << 2;
        QTest::newRow("0 missing") << QList<int>{1, 2} << 0;
        QTest::newRow("no gap") << QList<int>{0, 1, 2} << 3;
        QTest::newRow("a repeat ends the walk") << QList<int>{0, 0, 1} << 1;
        QTest::newRow("stored out of order") << QList<int>{2, 0, 1} << 3;
    }
    void numeroVariante() {
        QFETCH(QList<int>, variantes);
        QFETCH(int, esperado);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        for (int v : variantes)
            Linha(*b, "Traço 'A'", v, 50, false);
        Linha(*b, "Outro", esperado, 60, false); // another name never counts
        QCOMPARE(NumeroVariante(*b, "traço 'a'"), esperado);
        QCOMPARE(NumeroVariante(*b, "   "), 0);

        // The save takes the same number and the mix number of the name.
        comum::teste::InstalaFalsos falsos;
        const GravacaoTraco g = GravandoTraco(*b, Novo("Traço 'A'"));
        QCOMPARE(g.situacao, SituacaoTraco::Gravado);
        QCOMPARE(g.variante, esperado);
        QCOMPARE(g.nomeNovo, variantes.isEmpty());
        QCOMPARE(g.codigoTraco, variantes.isEmpty() ? g.codigo : qint64(50));
        QCOMPARE(Coluna(*b, "TracoVariante", g.codigo).toInt(), esperado);
        QCOMPARE(Coluna(*b, "CodigoTraco", g.codigo).toLongLong(), g.codigoTraco);
    }

    // A new name takes variant 0 and its own counter as mix number; a name in other letters is a
    // new variant stored under the mix's own spelling, and takes the in-use flag from the other.
    void novoNomeOuVariante() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::teste::InstalaFalsos falsos;
        const qint64 a0 = Linha(*b, "Traço A", 0, 77, true);

        const GravacaoTraco novo = GravandoTraco(*b, Novo("  Traço B  "));
        QCOMPARE(novo.situacao, SituacaoTraco::Gravado);
        QVERIFY(novo.nomeNovo);
        QCOMPARE(novo.variante, 0);
        QCOMPARE(novo.codigoTraco, novo.codigo);
        QCOMPARE(Coluna(*b, "CodigoTraco", novo.codigo).toLongLong(), novo.codigo);
        QCOMPARE(Coluna(*b, "NomeTraco", novo.codigo).toString(), QString("Traço B"));

        const GravacaoTraco variante = GravandoTraco(*b, Novo("TRAÇO a"));
        QVERIFY(!variante.nomeNovo);
        QCOMPARE(variante.nome, QString("Traço A"));
        QCOMPARE(variante.variante, 1);
        QCOMPARE(variante.codigoTraco, qint64(77));
        QCOMPARE(Tabela(*b), QString("Traço A:0 Traço A:1* Traço B:0*"));
        QCOMPARE(Coluna(*b, "Atualizado", a0).toInt(), 0);

        // Not ticked: the new variant is not in use and the others keep their flags.
        TracoTela t = Novo("Traço A");
        t.emUso = false;
        QCOMPARE(GravandoTraco(*b, t).variante, 2);
        QCOMPARE(Tabela(*b), QString("Traço A:0 Traço A:1* Traço A:2 Traço B:0*"));

        // The first variant of a name is always in use, whatever the box says.
        t.nome = "Traço C";
        QVERIFY(GravandoTraco(*b, t).plantao);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }

    // The in-use rule of an edited row: ticked takes the flag from the others; cleared hands it
    // over or is refused when products use the mix; a variant not in use stays out of use.
    void emUsoExistente_data() {
        QTest::addColumn<int>("editada"); // index into the three variants 0*, 1, 2 of "Mix"
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<bool>("produtos");
        QTest::addColumn<bool>("soUma"); // only variant 0 is stored
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("mensagem"); // title of the message shown, empty for none
        QTest::newRow("ticked takes the flag") << 2 << true << true << false << "Mix:0 Mix:1 Mix:2*"
                                               << "";
        QTest::newRow("cleared, no products: none in use") << 0 << false << false << false << "Mix:0 Mix:1 Mix:2"
                                                           << "";
        QTest::newRow("cleared, products: handed to the lowest other")
            << 0 << false << true << false << "Mix:0 Mix:1* Mix:2"
            << "Novo traço de Plantão";
        QTest::newRow("cleared, products, only variant: stays in use") << 0 << false << true << true << "Mix:0*"
                                                                       << "Único traço em Uso";
        QTest::newRow("not in use stays out") << 1 << false << true << false << "Mix:0* Mix:1 Mix:2"
                                              << "";
    }
    void emUsoExistente() {
        QFETCH(int, editada);
        QFETCH(bool, marcado);
        QFETCH(bool, produtos);
        QFETCH(bool, soUma);
        QFETCH(QString, tabela);
        QFETCH(QString, mensagem);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::teste::InstalaFalsos falsos;
        QList<qint64> codigos{Linha(*b, "Mix", 0, 40, true)};
        if (!soUma) codigos << Linha(*b, "Mix", 1, 40, false) << Linha(*b, "Mix", 2, 40, false);
        if (produtos) ProdutoDoTraco(*b, 40);
        TracoTela t = Edicao(*b, codigos[editada]);
        t.emUso = marcado;
        const GravacaoTraco g = GravandoTraco(*b, t);
        QCOMPARE(g.situacao, SituacaoTraco::Gravado);
        QCOMPARE(Tabela(*b), tabela);
        QCOMPARE(falsos.mensagens.mostradas.size(), mensagem.isEmpty() ? 0 : 1);
        if (mensagem.isEmpty()) return;
        QCOMPARE(falsos.mensagens.ultima().titulo, mensagem);
        QCOMPARE(falsos.mensagens.ultima().texto,
                 soUma ? QString("Este traço está sendo utilizado,\re o mesmo não tem traço variante.\r\r"
                                 "Portanto, deve continuar em plantão.")
                       : QString("O novo traço Mix de plantao\ré o traço variante de número 01"));
    }

    void renomeia_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("resposta"); // to the question, when one is asked
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("pergunta"); // title, empty for none
        QTest::addColumn<QString>("tabela");
        const QString antes = "Mix:0* Mix:1 Outro:0*";
        QTest::newRow("new name renames every variant") << "Novo" << 0 << int(SituacaoTraco::Gravado) << ""
                                                        << "Novo:0* Novo:1 Outro:0*";
        QTest::newRow("letter case is a rename") << "MIX" << 0 << int(SituacaoTraco::Gravado) << ""
                                                 << "MIX:0* MIX:1 Outro:0*";
        QTest::newRow("trailing blanks are no rename") << "Mix  " << 0 << int(SituacaoTraco::Gravado) << "" << antes;
        QTest::newRow("taken name, Yes: back to the name")
            << "outro" << int(comum::vb::Yes) << int(SituacaoTraco::Continua) << "Traço Existente" << antes;
        QTest::newRow("taken name, No: cancel")
            << "Outro" << int(comum::vb::No) << int(SituacaoTraco::Cancelado) << "Traço Existente" << antes;
        QTest::newRow("blank name, Yes") << "   " << int(comum::vb::Yes) << int(SituacaoTraco::Continua)
                                         << "Traço sem Nome" << antes;
        QTest::newRow("blank name, No") << "" << int(comum::vb::No) << int(SituacaoTraco::Cancelado) << "Traço sem Nome"
                                        << antes;
    }
    void renomeia() {
        QFETCH(QString, nome);
        QFETCH(int, resposta);
        QFETCH(int, situacao);
        QFETCH(QString, pergunta);
        QFETCH(QString, tabela);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::teste::InstalaFalsos falsos;
        falsos.mensagens.respostas.enqueue(resposta);
        const qint64 m0 = Linha(*b, "Mix", 0, 10, true);
        Linha(*b, "Mix", 1, 10, false);
        Linha(*b, "Outro", 0, 20, true);
        const QString antes = Tudo(*b);
        TracoTela t = Edicao(*b, m0);
        t.nome = nome;
        const GravacaoTraco g = GravandoTraco(*b, t);
        QCOMPARE(int(g.situacao), situacao);
        QCOMPARE(Tabela(*b), tabela);
        if (pergunta.isEmpty()) {
            QVERIFY(falsos.mensagens.mostradas.isEmpty());
            QCOMPARE(g.renomeado, nome.trimmed() != "Mix");
            return;
        }
        QCOMPARE(falsos.mensagens.ultima().titulo, pergunta);
        QCOMPARE(falsos.mensagens.ultima().botoes(), int(comum::vb::YesNo));
        QCOMPARE(Tudo(*b), antes);
    }

    // New rows of a blank name ask the same question and write nothing.
    void novoSemNome() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::teste::InstalaFalsos falsos;
        QCOMPARE(GravandoTraco(*b, Novo(" ")).situacao, SituacaoTraco::Continua);
        QCOMPARE(falsos.mensagens.ultima().texto, QString("Traço sem descrição.\r\rPreenche descrição?"));
        QCOMPARE(b->valor("SELECT COUNT(*) FROM Deviro").toInt(), 0);
    }

    // By mass the kg set is stored; either volume option, or none, stores the litres.
    void formaArmazenada_data() {
        QTest::addColumn<int>("forma");
        QTest::addColumn<double>("cimento");
        QTest::addColumn<QVariant>("volumetrico");
        QTest::newRow("mass") << 0 << 300.0 << QVariant(0);
        QTest::newRow("volume with moisture") << 1 << 200.0 << QVariant(1);
        QTest::newRow("volume without") << 2 << 200.0 << QVariant(2);
        QTest::newRow("no option") << -1 << 200.0 << QVariant();
    }
    void formaArmazenada() {
        QFETCH(int, forma);
        QFETCH(double, cimento);
        QFETCH(QVariant, volumetrico);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        TracoTela t = Novo("Mix");
        t.forma = forma;
        t.emMassa[Cimento] = {30, 300};
        t.emVolume[Cimento] = {20, 200};
        t.emMassa[Graudo2] = {3, 33};
        t.emVolume[Graudo2] = {2, 22};
        t.agua = {5, 50};
        const qint64 c = GravaTraco(*b, t).codigo;
        QCOMPARE(Coluna(*b, "Cimento", c).toDouble(), cimento);
        QCOMPARE(Coluna(*b, "TracoCimento", c).toDouble(), cimento / 10);
        QCOMPARE(Coluna(*b, "Graudo2", c).toDouble(), forma == 0 ? 33.0 : 22.0);
        QCOMPARE(Coluna(*b, "TracoAgua", c).toDouble(), 5.0);
        QCOMPARE(Coluna(*b, "Agua", c).toDouble(), 50.0);
        const QVariant v = Coluna(*b, "Volumetrico", c);
        QCOMPARE(v.isNull(), volumetrico.isNull());
        if (!v.isNull()) QCOMPARE(v.toInt(), volumetrico.toInt());
        QCOMPARE(Coluna(*b, "Dosagem", c).isNull(), volumetrico.isNull());
    }

    // Codes are stored only with a name and a quantity; a comma quantity counts.
    void codigosMateriais_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QVariant>("codigo"); // null: not written
        QTest::newRow("comma quantity") << "Cimento 32"
                                        << "0,5" << QVariant(8);
        QTest::newRow("whole quantity") << "Cimento 32"
                                        << "12" << QVariant(8);
        QTest::newRow("zero") << "Cimento 32"
                              << "0" << QVariant(0);
        QTest::newRow("empty") << "Cimento 32"
                               << "" << QVariant(0);
        QTest::newRow("letters") << "Cimento 32"
                                 << "abc" << QVariant(0);
        QTest::newRow("no name") << " "
                                 << "3" << QVariant(0);
        QTest::newRow("none chosen") << "* Nenhum *"
                                     << "3" << QVariant(0);
        QTest::newRow("no such product") << "Cimento 99"
                                         << "3" << QVariant();
    }
    void codigosMateriais() {
        QFETCH(QString, nome);
        QFETCH(QString, quantidade);
        QFETCH(QVariant, codigo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        TracoTela t = Novo("Mix");
        t.nomeCimento = nome;
        t.textoCimento = quantidade;
        t.nomeGraudo1 = nome == "Cimento 32" ? "Pedra 1" : nome;
        t.textoGraudo1 = quantidade;
        t.nomeGraudo2 = "* Nenhum *";
        t.textoGraudo2 = "5";
        t.nomeAditivo1 = "Pedrisco";
        t.aditivo1.traco = 0.25;
        t.nomeAditivo2 = "Pedrisco";
        const qint64 c = GravaTraco(*b, t).codigo;
        const QVariant v = Coluna(*b, "TracoCimentoCod", c);
        QCOMPARE(v.isNull(), codigo.isNull());
        if (!codigo.isNull()) {
            QCOMPARE(v.toInt(), codigo.toInt());
            QCOMPARE(Coluna(*b, "TracoGraudoCod1", c).toInt(), codigo.toInt() ? 5 : 0);
        }
        QCOMPARE(Coluna(*b, "TracoGraudoCod2", c).toInt(), 0);
        QCOMPARE(Coluna(*b, "TracoAditivoCod1", c).toInt(), 3); // working value above 0
        QCOMPARE(Coluna(*b, "TracoAditivoCod2", c).toInt(), 0); // working value 0
    }

    // An edited row writes the slump, weights and proportions as a new row does; masses are read
    // through the comma rule; a date that names no day stores none; a missing option is not written.
    void colunasDaEdicao() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 c = Linha(*b, "Mix", 0, 10, true);
        b->executa("UPDATE Deviro SET Volumetrico = 1, Dosagem = 1, Textura = 2 WHERE Codigo = ?", {c});
        TracoTela t = Edicao(*b, c);
        t.fator = "120";
        t.peso = "2.345,5";
        t.pesoTraco = "abc";
        t.relAgregCimento = "1:5,2";
        t.propMassa = "1 : 2,1 : 3,0";
        t.propVolume = "1 : 2 : 3";
        t.forma = -1;
        t.textura = -1;
        t.massas = {"3,10", "1,42", "2,65", "", "abc", "1.5", "4,5"};
        t.dataDuvavoza = "31-02-2009";
        t.dataCotacao = "15-07-2009";
        t.resistencia = 25.5;
        QCOMPARE(GravaTraco(*b, t).situacao, SituacaoTraco::Gravado);
        QCOMPARE(Coluna(*b, "Fator", c).toString(), QString("120"));
        QCOMPARE(Coluna(*b, "Peso", c).toDouble(), 2345.5);
        QVERIFY(Coluna(*b, "PesoTraco", c).isNull());
        QCOMPARE(Coluna(*b, "RelAgregCimento", c).toString(), QString("1:5,2"));
        QCOMPARE(Coluna(*b, "PropMassa", c).toString(), QString("1 : 2,1 : 3,0"));
        QCOMPARE(Coluna(*b, "PropVolume", c).toString(), QString("1 : 2 : 3"));
        QCOMPARE(Coluna(*b, "EspeCim", c).toDouble(), 3.1);
        QCOMPARE(Coluna(*b, "EspeMiu", c).toDouble(), 2.65);
        QCOMPARE(Coluna(*b, "AparMiu", c).toDouble(), 0.0);
        QCOMPARE(Coluna(*b, "EspeGra", c).toDouble(), 0.0);
        QCOMPARE(Coluna(*b, "AparGra", c).toDouble(), 1.5);
        QCOMPARE(Coluna(*b, "Umidade", c).toInt(), 4); // 4.5 to the even whole number
        QVERIFY(Coluna(*b, "DataDuvavoza", c).isNull());
        QCOMPARE(Coluna(*b, "DataCotacao", c).toString(), QString("2009-07-15"));
        QCOMPARE(Coluna(*b, "Volumetrico", c).toInt(), 1);
        QCOMPARE(Coluna(*b, "Textura", c).toInt(), 2);
        // No input priced: the cost worked out at the save is 0.
        QCOMPARE(Coluna(*b, "PrecoCustoSemPerda", c).toLongLong(), 0);
        QCOMPARE(Coluna(*b, "PrecoCustoComPerda", c).toLongLong(), 0);
        QCOMPARE(Coluna(*b, "Resistencia", c).toDouble(), 25.5);
        QCOMPARE(Coluna(*b, "Atualizado", c).toInt(), 0);
        QCOMPARE(Coluna(*b, "TracoVariante", c).toInt(), 0);
        QCOMPARE(Coluna(*b, "CodigoTraco", c).toInt(), 10);
    }

    // A value longer than its column, an over-long name, a row deleted meanwhile: the message,
    // nothing written (the flag clearing and the rename of the same save included).
    void recusas_data() {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<SituacaoTraco>("situacao");
        QTest::newRow("new row, slump too long") << true << "fator"
                                                 << "Valor muito longo" << SituacaoTraco::Falhou;
        QTest::newRow("edit with rename, class too long") << false << "classe"
                                                          << "Valor muito longo" << SituacaoTraco::Falhou;
        QTest::newRow("proportion too long") << true << "proporcao"
                                             << "Valor muito longo" << SituacaoTraco::Falhou;
        QTest::newRow("database refuses the row, after rename and flags") << false << "banco"
                                                                          << "Erro ao Gravar" << SituacaoTraco::Falhou;
        QTest::newRow("name over 32") << true << "nome"
                                      << "Nome muito longo" << SituacaoTraco::Falhou;
        QTest::newRow("row deleted by another PC") << false << "apagada"
                                                   << "Traço excluído" << SituacaoTraco::Excluido;
        QTest::newRow("row saved by another PC since it was read") << false << "alterada"
                                                                   << "Traço alterado" << SituacaoTraco::Alterado;
        QTest::newRow("mix renamed by another PC since it was read") << false << "renomeada"
                                                                     << "Traço alterado" << SituacaoTraco::Alterado;
        QTest::newRow("a taken name is said first, even on a row saved meanwhile")
            << false << "tomado"
            << "Traço Existente" << SituacaoTraco::Cancelado;
    }
    void recusas() {
        QFETCH(bool, novo);
        QFETCH(QString, campo);
        QFETCH(QString, titulo);
        QFETCH(SituacaoTraco, situacao);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::teste::InstalaFalsos falsos;
        const qint64 c = Linha(*b, "Mix", 0, 10, true);
        TracoTela t = novo ? Novo("Mix") : Edicao(*b, c);
        t.emUso = true;
        if (!novo) t.nome = "Renomeado";
        if (campo == "fator") t.fator = "12345";
        if (campo == "classe") t.classe = "CP II-E";
        if (campo == "proporcao") t.propVolume = QString(21, '1');
        if (campo == "nome") t.nome = QString(33, 'x');
        if (campo == "apagada") b->executa("DELETE FROM Deviro");
        if (campo == "alterada" || campo == "tomado") b->executa("UPDATE Deviro SET Resistencia = 99");
        if (campo == "renomeada") b->executa("UPDATE Deviro SET NomeTraco = 'Mix B'");
        if (campo == "tomado") {
            Linha(*b, "Renomeado", 0, 11, true);
            falsos.mensagens.respostas << comum::vb::No;
        }
        if (campo == "banco")
            b->executa("CREATE TRIGGER recusa BEFORE UPDATE OF Resistencia ON Deviro "
                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        const QString antes = Tudo(*b);
        const GravacaoTraco g = GravandoTraco(*b, t);
        QCOMPARE(g.situacao, situacao);
        QCOMPARE(Tudo(*b), antes);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().titulo, titulo);
    }
};

QTEST_GUILESS_MAIN(TstGravandoTraco)
#include "tst_gravando_traco.moc"
