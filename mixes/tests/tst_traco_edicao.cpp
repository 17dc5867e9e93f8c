// The window's new, edit, save, cancel and delete by command IDs: counters, name list, position
// after the save and after a deletion, the questions, and a refused write that keeps the window
// editing with the table unchanged.
#include "core/Cursor.h"
#include "core/Trabalho.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/FormMass.h"
#include "ui/Mago.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using teste::JanelaTraco;
using teste::Mistura;

namespace {

// "Alfa" 0*, "Beta" 0* and 1, "Gama" 0*.
void TresNomes(comum::BancoDados& b) {
    Mistura(b, "Alfa", 0, true, 1);
    Mistura(b, "Beta", 0, true, 2);
    Mistura(b, "Beta", 1, false, 2);
    Mistura(b, "Gama", 0, true, 4);
}

int Linhas(comum::BancoDados& b) {
    return b.valor("SELECT COUNT(*) FROM Deviro").toInt();
}

void VaiPara(JanelaTraco& j, int posicao) {
    j.janela->DadoTraco().setAbsolutePosition(posicao - 1);
    tracos::estado().RegistroAtual = posicao;
    j.janela->MostraNumero();
}

void Nome(JanelaTraco& j, const QString& nome) {
    j.janela->Combo(0)->DefineTexto(nome);
    j.janela->TextoC(0)->DefineTexto(nome);
}

} // namespace

class TstTracoEdicao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new name: counter n+1/n+1 while entering, then stored as variant 00, in the name list, the
    // total raised once and the new row current at its place in name order.
    void novoNome() {
        JanelaTraco j(TresNomes);
        QVERIFY(j.carregou);
        QVERIFY(j.clica("ID_Incluir"));
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(j.status(3), QString("Registro 5/5"));
        QVERIFY(j.janela->TracoCorrente()->isChecked());
        QCOMPARE(j.janela->RotVar()->text(), QString());
        Nome(j, "Delta");
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(Linhas(j.banco), 5);
        QCOMPARE(tracos::estado().TotalRegistros, 5);
        QCOMPARE(tracos::estado().RegistroAtual, 4); // Alfa, Beta, Beta, Delta
        QCOMPARE(j.janela->DadoTraco().texto("NomeTraco"), QString("Delta"));
        QCOMPARE(j.janela->RotVar()->text(), QString("00"));
        QCOMPARE(j.status(3), QString("Registro 4/5"));
        QCOMPARE(teste::Itens(j.janela->Combo(0)), (QStringList{"Alfa", "Beta", "Delta", "Gama"}));
        QCOMPARE(j.banco.valor("SELECT CodigoTraco = Codigo FROM Deviro WHERE NomeTraco = 'Delta'").toInt(), 1);
    }

    // A new variant of a stored name, typed in other letters: variant 02 of "Beta", mix number 2,
    // in use instead of variant 0, the list unchanged.
    void novaVariante() {
        JanelaTraco j(TresNomes);
        QVERIFY(j.clica("ID_Incluir"));
        Nome(j, "BETA");
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.janela->RotVar()->text(), QString("02"));
        QCOMPARE(j.janela->DadoTraco().inteiro("CodigoTraco"), qint64(2));
        QCOMPARE(tracos::estado().RegistroAtual, 4);
        QCOMPARE(teste::Itens(j.janela->Combo(0)).count("Beta"), 1);
        QCOMPARE(j.banco.valor("SELECT TracoVariante FROM Deviro WHERE NomeTraco = 'Beta' AND Plantao <> 0").toInt(),
                 2);
    }

    // A new mix after the wizard keeps the wizard's cement class and the working values it
    // computed, and copies nothing from the defaults form; without the wizard the defaults fill
    // the masses and the class, and the working values start from zero.
    void novoComOuSemAssistente_data() {
        QTest::addColumn<bool>("assistente");
        QTest::newRow("after the wizard") << true;
        QTest::newRow("plain new") << false;
    }
    void novoComOuSemAssistente() {
        QFETCH(bool, assistente);
        JanelaTraco j(TresNomes);
        tracos::Traco& w = *j.janela;
        QVERIFY(w.mago() && w.formMass());
        tracos::Trabalho& t = tracos::estado().trabalho();
        w.mago()->ClasseCimento()->setCurrentText("40");
        w.Texto(0)->DefineTexto("9,99");
        QVERIFY(w.formMass()->TextoEntrada(0) != "9,99");
        QVERIFY(w.formMass()->Classe().trimmed() != "40");
        t.TracoDoAssistente = assistente;
        t.Cimento = 321;
        t.MaodeObra = 7;
        w.InserindoTraco();
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(j.status(3), QString("Registro 5/5"));
        QVERIFY(w.TracoCorrente()->isChecked());
        QCOMPARE(t.TracoDoAssistente, assistente); // the save clears it
        const QString classe = assistente ? QString("40") : w.formMass()->Classe().trimmed();
        QCOMPARE(w.ClasseCimento()->Texto(), classe);
        QCOMPARE(w.Combo(2)->Texto(), "Cimento " + classe);
        QCOMPARE(w.Texto(0)->Texto(), assistente ? QString("9,99") : w.formMass()->TextoEntrada(0));
        QCOMPARE(t.Cimento, assistente ? 321.0 : 0.0);
        QCOMPARE(t.MaodeObra, assistente ? 7.0 : tracos::NumeroDigitado(w.formMass()->TextoEntrada(7)));
        QVERIFY(j.clica("ID_Cancelar"));
        QVERIFY(!t.TracoDoAssistente);
        QCOMPARE(j.status(3), QString("Registro 1/4"));
    }

    // Blank name answered Yes, then an over-long name: nothing written, still entering. Then the
    // cancel on an empty table shows 0/0.
    void recusasMantemEdicao() {
        JanelaTraco j;
        QVERIFY(j.clica("ID_Incluir"));
        QCOMPARE(j.status(3), QString("Registro 1/1"));
        j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QString("Traço sem Nome"));
        QVERIFY(comum::programa().EstaInserindo);
        Nome(j, QString(40, 'x'));
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QString("Nome muito longo"));
        QVERIFY(comum::programa().EstaInserindo);
        QCOMPARE(Linhas(j.banco), 0);
        QVERIFY(j.clica("ID_Cancelar"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(j.status(3), QString("Registro 0/0"));
        QCOMPARE(tracos::estado().RegistroAtual, 0);
    }

    // An edit of a mix without admixture, right after one with an admixture was shown, saves no
    // admixture: the emptied row leaves no figure of the mix shown before.
    void aditivoDoTracoAnterior() {
        JanelaTraco j([](comum::BancoDados& b) {
            TresNomes(b);
            const qint64 aditivo = teste::Produto(b, 1, "Aditivo Plastificante");
            b.executa("UPDATE Deviro SET TracoAditivoCod1 = ?, TracoAditivoQde1 = 0.3, AditivoQde1 = 2.4 "
                      "WHERE NomeTraco = 'Alfa'",
                      {aditivo});
        });
        VaiPara(j, 1);
        QCOMPARE(j.janela->DadoTraco().texto("NomeTraco"), QString("Alfa"));
        VaiPara(j, 4);
        QCOMPARE(j.janela->DadoTraco().texto("NomeTraco"), QString("Gama"));
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY(!comum::programa().Editando());
        const QString sql = "SELECT IFNULL(TracoAditivoQde1, 0) + IFNULL(AditivoQde1, 0) FROM Deviro WHERE NomeTraco = ?";
        QCOMPARE(j.banco.valor(sql, {"Gama"}).toDouble(), 0.0);
        QCOMPARE(j.banco.valor(sql, {"Alfa"}).toDouble(), 2.7);
    }

    // The registration and quotation dates as typed: digits alone are stored as the day they name;
    // a text that is no date refuses the save, told once, the focus on its box, nothing stored.
    void dataDoTraco() {
        JanelaTraco j(TresNomes);
        VaiPara(j, 2);
        const QString datas = "SELECT COUNT(*) FROM Deviro WHERE substr(DataDuvavoza, 1, 10) = ?";
        QVERIFY(j.clica("ID_Alterar"));
        j.janela->TextoC(3)->DefineTexto("150309");
        j.janela->TextoC(4)->DefineTexto("25122026");
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY(!comum::programa().Editando());
        QVERIFY(j.falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(j.banco.valor(datas, {"2009-03-15"}).toInt(), 1);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Deviro WHERE substr(DataCotacao, 1, 10) = '2026-12-25'").toInt(),
                 1);

        for (const int caixa : {3, 4}) {
            j.falsos.mensagens.mostradas.clear();
            QVERIFY(j.clica("ID_Alterar"));
            j.janela->TextoC(caixa)->DefineTexto("31022009");
            QVERIFY(j.clica("ID_Gravar"));
            QCOMPARE(j.falsos.mensagens.textos(),
                     QStringList{"\"31022009\" não é uma data válida. Digite a data no formato dd-mm-aaaa."});
            QCOMPARE(j.falsos.mensagens.ultima().titulo, "Data inválida");
            QVERIFY(comum::programa().Editando());
            QVERIFY(j.clica("ID_Cancelar"));
            QCOMPARE(j.banco.valor(datas, {"2009-03-15"}).toInt(), 1);
            QCOMPARE(
                j.banco.valor("SELECT COUNT(*) FROM Deviro WHERE substr(DataCotacao, 1, 10) = '2026-12-25'").toInt(),
                1);
        }
    }

    // Alterar shows in each product list what the mix stores and nothing else: a mix without
    // cement, gravels or additives edited after one that has them shows those lists empty, with
    // no entry, and saves them empty; its own products come back when it has them.
    void escolhasDaEdicao() {
        JanelaTraco j([](comum::BancoDados& b) {
            const auto codigo = [&b](const char* nome) {
                return b.valor("SELECT MIN(CodigoProduto) FROM Produtos WHERE NomeProduto = ?", {nome});
            };
            const qint64 aditivo = teste::Produto(b, 5, "Aditivo X");
            const qint64 alfa = Mistura(b, "Alfa", 0, true, 1);
            b.executa("UPDATE Deviro SET TracoCimentoCod = ?, TracoCimento = 50, Cimento = 350, TracoGraudoCod1 = ?, "
                      "TracoGraudoQde1 = 80, TracoGraudoCod2 = ?, TracoGraudoQde2 = 40, TracoAditivoCod1 = ?, "
                      "TracoAditivoQde1 = 1 WHERE Codigo = ?",
                      {codigo("Cimento 32"), codigo("Pedra 1"), codigo("Pedrisco"), aditivo, alfa});
            Mistura(b, "Beta", 0, true, 2);
        });
        tracos::Traco& w = *j.janela;
        const QList<int> listas{2, 3, 4, 5, 6};
        VaiPara(j, 1);
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(w.Combo(2)->Texto(), QString("Cimento 32"));
        QCOMPARE(w.Combo(3)->Texto(), QString("Pedra 1"));
        QCOMPARE(w.Combo(5)->Texto(), QString("Aditivo X"));
        QVERIFY(j.clica("ID_Cancelar"));
        VaiPara(j, 2);
        QVERIFY(j.clica("ID_Alterar"));
        for (int i : listas) {
            QVERIFY2(w.Combo(i)->Texto().isEmpty(),
                     qPrintable(QString("Combo(%1): %2").arg(i).arg(w.Combo(i)->Texto())));
            QCOMPARE(w.Combo(i)->Selecionado(), 0);
        }
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(
            j.banco
                .valor("SELECT IFNULL(TracoCimentoCod, 0) + IFNULL(TracoGraudoCod1, 0) + IFNULL(TracoGraudoCod2, 0) "
                       "+ IFNULL(TracoAditivoCod1, 0) + IFNULL(TracoAditivoCod2, 0) FROM Deviro WHERE NomeTraco = "
                       "'Beta'")
                .toInt(),
            0);
        VaiPara(j, 1);
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(w.Combo(2)->Texto(), QString("Cimento 32"));
        QCOMPARE(w.Combo(4)->Texto(), QString("Pedrisco"));
        QVERIFY(w.Combo(4)->Selecionado() > 0);
        QVERIFY(w.Combo(6)->Texto().isEmpty());
        QVERIFY(j.clica("ID_Cancelar"));
    }

    // Editing: nothing stored gives the message; a rename swaps the name in the list; a taken
    // name answered No cancels the edit.
    void edicao() {
        {
            JanelaTraco vazio;
            QVERIFY(vazio.clica("ID_Alterar"));
            QCOMPARE(vazio.falsos.mensagens.ultima().titulo, QString("Alterar"));
            QCOMPARE(vazio.falsos.mensagens.ultima().texto, QString("Não tem nenhum registro"));
            QVERIFY(!comum::programa().Editando());
        }
        JanelaTraco j(TresNomes);
        VaiPara(j, 2);
        QVERIFY(j.clica("ID_Alterar"));
        QVERIFY(comum::programa().EstaAlterando);
        QCOMPARE(tracos::estado().NomeAnterior, QString("Beta"));
        Nome(j, "Zeta");
        QVERIFY(j.clica("ID_Gravar"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Deviro WHERE NomeTraco = 'Zeta'").toInt(), 2);
        QCOMPARE(teste::Itens(j.janela->Combo(0)), (QStringList{"Alfa", "Gama", "Zeta"}));
        QCOMPARE(j.janela->DadoTraco().texto("NomeTraco"), QString("Zeta"));

        QVERIFY(j.clica("ID_Alterar"));
        Nome(j, "gama");
        j.falsos.mensagens.respostas.enqueue(comum::vb::No);
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QString("Traço Existente"));
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Deviro WHERE NomeTraco = 'Zeta'").toInt(), 2);
    }

    // Another PC saves or deletes the row this window is editing: the save writes nothing, says
    // which, and the window reads the list, its counter and the row again. Alterar itself starts
    // from the row as stored now.
    void gravacaoRecusada_data() {
        QTest::addColumn<QString>("outroPc");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QString>("nome");
        QTest::newRow("alterado") << "UPDATE Deviro SET Fator = '90' WHERE NomeTraco = 'Beta' AND TracoVariante = 0"
                                  << "Este traço foi alterado em outro computador ou programa.\r"
                                     "As alterações não foram gravadas."
                                  << "Registro 2/4"
                                  << "Beta";
        QTest::newRow("excluído") << "DELETE FROM Deviro WHERE NomeTraco = 'Beta' AND TracoVariante = 0"
                                  << "Este traço foi excluído em outro computador.\r"
                                     "As alterações não foram gravadas."
                                  << "Registro 2/3"
                                  << "Beta";
    }
    void gravacaoRecusada() {
        QFETCH(QString, outroPc);
        QFETCH(QString, texto);
        QFETCH(QString, posicao);
        QFETCH(QString, nome);
        JanelaTraco j(TresNomes);
        VaiPara(j, 2);
        j.banco.executa("UPDATE Deviro SET DataCotacao = '2009-05-01' WHERE NomeTraco = 'Beta' AND TracoVariante = 0");
        QVERIFY(j.clica("ID_Alterar"));
        QCOMPARE(j.janela->TextoC(4)->Texto(), QString("01-05-2009")); // read afresh
        j.janela->TextoI(4)->DefineTexto("9:9:9");
        j.banco.executa(outroPc);
        const int antes = j.falsos.mensagens.mostradas.size();
        QVERIFY(j.clica("ID_Gravar"));
        QCOMPARE(j.falsos.mensagens.mostradas.size(), antes + 1);
        QCOMPARE(j.falsos.mensagens.ultima().texto, texto);
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(j.status(3), posicao);
        QCOMPARE(j.janela->TextoC(0)->Texto(), nome);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Deviro WHERE PropVolume = '9:9:9'").toInt(), 0);
        QVERIFY(j.janela->TextoI(4)->Texto() != QString("9:9:9"));
    }

    // The row shown after a deletion: the next moves up into the place, after the last the new
    // last; the last name's row leaves the list; the only row leaves no record.
    void exclusao_data() {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("depois");
        QTest::addColumn<QString>("nome");
        QTest::newRow("middle") << 2 << 2 << "Beta";
        QTest::newRow("last") << 4 << 3 << "Beta";
        QTest::newRow("first, its name leaves the list") << 1 << 1 << "Beta";
    }
    void exclusao() {
        QFETCH(int, posicao);
        QFETCH(int, depois);
        QFETCH(QString, nome);
        JanelaTraco j(TresNomes);
        VaiPara(j, posicao);
        const QString apagado = j.janela->DadoTraco().texto("NomeTraco");
        QVERIFY(j.clica("ID_Excluir"));
        QCOMPARE(j.falsos.mensagens.mostradas.first().titulo, QString("Excluir Traço"));
        QCOMPARE(Linhas(j.banco), 3);
        QCOMPARE(tracos::estado().TotalRegistros, 3);
        QCOMPARE(tracos::estado().RegistroAtual, depois);
        QCOMPARE(j.janela->DadoTraco().texto("NomeTraco"), nome);
        QCOMPARE(j.status(3), QString("Registro %1/3").arg(depois));
        QCOMPARE(teste::Itens(j.janela->Combo(0)).contains(apagado), apagado == "Beta");
    }

    void exclusaoDoUnico() {
        JanelaTraco j([](comum::BancoDados& b) { Mistura(b, "Só", 0, true, 1); });
        QVERIFY(j.clica("ID_Excluir"));
        QCOMPARE(j.mensagens().last(), QString("Excluindo o último Registro"));
        QCOMPARE(Linhas(j.banco), 0);
        QCOMPARE(tracos::estado().TotalRegistros, 0);
        QCOMPARE(j.status(3), QString("Registro 0/0"));
        QVERIFY(teste::Itens(j.janela->Combo(0)).isEmpty());
    }
};

QTEST_MAIN(TstTracoEdicao)
#include "tst_traco_edicao.moc"
