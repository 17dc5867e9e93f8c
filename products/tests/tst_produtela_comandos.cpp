// The dispatcher and the hover texts of the products window as tables, the mode tools, the
// program switch, the launches of the price sheets and the sale price table, and one run through
// the window by its command IDs: start, lines mode, a search, filtered browsing and back.
#include "core/Cursor.h"
#include "core/Listas.h"
#include "core/Modulos.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "tst_produtela_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ProcurarFiltro.h"
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QWhatsThis>

using teste::JanelaProdutos;

namespace {

// What the window did outside itself: the costs windows, the help topics and the mails.
QStringList Feito(const JanelaProdutos& j) {
    QStringList r = j.custos->chamadas;
    for (const auto& a : j.falsos.ajuda.abertas)
        r << QStringLiteral("ajuda:%1").arg(a.second);
    for (const QString& u : j.falsos.programas.urls)
        r << QStringLiteral("url:") + u.section(':', 0, 0);
    r += j.mensagens();
    return r;
}

} // namespace

class TstProdutelaComandos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void despachante_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("aba"); // Pasta's tab, or -1 for lines mode
        QTest::addColumn<QStringList>("feito");
        QTest::newRow("formas de pagamento") << "ID_FormasdePagamento" << 0 << QStringList{"FormPgto"};
        QTest::newRow("custos dos estoques") << "ID_CustoEstoque" << 0 << QStringList{"TaxaEstoque"};
        QTest::newRow("composição") << "ID_ComposiçãodosProdutos" << 0 << QStringList{"ArvForma:Composicao"};
        QTest::newRow("estoques") << "ID_EstoquesdeProdutos" << 0 << QStringList{"ArvForma:Estoque"};
        QTest::newRow("custo composto") << "ID_PreçodeCustoComposto" << 0 << QStringList{"ArvForma:TabelaCusto"};
        QTest::newRow("atualizar preços") << "ID_Atualizar" << 0 << QStringList{"Atualizando"};
        QTest::newRow("preços de insumos") << "ID_PreçosdeInsumos" << 0 << QStringList{"TaxaLucro:Insumos"};
        QTest::newRow("BDI's") << "ID_ValoresdosBDI's" << 0 << QStringList{"TaxaLucro:Produtos"};
        QTest::newRow("tabela de venda") << "ID_TabeladeVenda" << 0 << QStringList{"ArvForma:TabelaVenda"};
        QTest::newRow("nova versão") << "ID_Checarnova" << 0 << QStringList{"ajuda:31020"};
        QTest::newRow("conteúdo") << "ID_ConteúdoeÍndice" << 1 << QStringList{"ajuda:0"};
        QTest::newRow("ajuda na primeira aba") << "ID_AjudadoPrograma" << 0 << QStringList{"ajuda:3001"};
        QTest::newRow("ajuda na terceira aba") << "ID_AjudadoPrograma" << 2 << QStringList{"ajuda:3003"};
        QTest::newRow("ajuda nas linhas") << "ID_AjudadoPrograma" << -1 << QStringList{"ajuda:1000"};
        QTest::newRow("comentário") << "ID_EnviarMail" << 0 << QStringList{"url:mailto"};
        QTest::newRow("luz verde") << "ID_Verde" << 0 << QStringList{};
        QTest::newRow("cabeçalho de menu") << "ID_Relatórios" << 0 << QStringList{};
    }
    void despachante() {
        QFETCH(QString, id);
        QFETCH(int, aba);
        QFETCH(QStringList, feito);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        if (aba < 0)
            QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        else
            w.Pasta()->setCurrentIndex(aba);
        w.CliqueFerramenta(id);
        QCOMPARE(Feito(j), feito);
    }

    // Any command, help included, brings the ordinary browse row back; the marks stay.
    void comandoTrazAFileiraNormal() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.MoveFiltroVer(w.Pasta(), true);
        QVERIFY(w.FiltroVisivel());
        QVERIFY(j.clica("ID_ConteúdoeÍndice"));
        QVERIFY(!w.FiltroVisivel());
        QVERIFY(!w.Movimento(0)->isHidden());
        QVERIFY(w.MoveFiltro(0)->isHidden());
    }

    // The hover text of each tool in panel 1; a tool without one leaves the panel, and every
    // hover plays the hover sound.
    void dicas_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("dica");
        QTest::newRow("incluir") << "ID_Incluir"
                                 << "Incluir novo registro";
        QTest::newRow("atualizar") << "ID_Atualizar"
                                   << "Atualizar os preços";
        QTest::newRow("filtrar") << "ID_Filtrar"
                                 << "Para localizar dados em registros";
        QTest::newRow("linhas") << "ID_DuvavozadeLinhas"
                                << "Duvavoza de Linhas de Produtos";
        QTest::newRow("BDI's") << "ID_ValoresdosBDI's"
                               << "Define BDI's dos produtos";
        QTest::newRow("cancelar") << "ID_Cancelar"
                                  << "Cancela dados inseridos";
        QTest::newRow("comentário") << "ID_EnviarMail"
                                    << "Para enviar um comentário, sugestão, critíca";
        QTest::newRow("o que é (pop-up)") << "ID_Oqueé"
                                          << "Ajuda local";
        QTest::newRow("logomarca") << "ID_InstalarLogomarca"
                                   << "Instala a logomarca da empresa para impressão em documentos";
        QTest::newRow("módulo 10") << "ID_Modulo10"
                                   << "Encerrar este módulo e iniciar o Controle do Duzerarivuza";
        QTest::newRow("custos dos estoques") << "ID_CustoEstoque"
                                             << "Mostra a tabela de custos dos estoques de Produtos e Insumos";
        QTest::newRow("dados da empresa, sem dica") << "ID_DadosdaEmpresa" << QString();
        QTest::newRow("moeda, sem dica") << "ID_Moeda" << QString();
        QTest::newRow("luz vermelha, sem dica") << "ID_Vermelho" << QString();
    }
    void dicas() {
        QFETCH(QString, id);
        QFETCH(QString, dica);
        JanelaProdutos j;
        j.janela->Status()->defineTexto(1, "antes");
        const qsizetype sons = j.falsos.sons.tocados.size();
        Q_EMIT j.menu().entrou(id, j.menu().TextoStatus(id));
        QCOMPARE(j.status(1), dica.isEmpty() ? QStringLiteral("antes") : dica);
        QCOMPARE(j.falsos.sons.tocados.size(), sons + 1);
    }

    // F1 opens the focused control's topic (its tab's, or the lines panel's); Esc does nothing at
    // window level, neither while browsing nor while a record is edited.
    void teclas() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto f1 = [&](QWidget* campo) {
            campo->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), campo);
            QTest::keyClick(campo, Qt::Key_F1);
        };
        w.Pasta()->setCurrentIndex(2);
        f1(w.TextoC(4));
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        f1(w.TextoL(2)->editor());
        QCOMPARE(Feito(j), QStringList({"ajuda:3003", "ajuda:1000"}));

        QTest::keyClick(w.TextoL(2)->editor(), Qt::Key_Escape);
        comum::programa().EstaAlterando = true;
        QTest::keyClick(w.TextoL(2)->editor(), Qt::Key_Escape);
        QVERIFY(comum::programa().EstaAlterando);
        QVERIFY(w.isVisible());
        QVERIFY(j.mensagens().isEmpty());
    }

    // "O que é isto?" then a click: the clicked control's page, found through its parents; a band
    // button has the bands' page, not the contents.
    void oQueEIsto_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("topico");
        QTest::newRow("preço na terceira aba") << "TextoC4" << 3003;
        QTest::newRow("lista da composição") << "Lista" << 4003;
        QTest::newRow("botão de movimento") << "Movimento" << 4001;
        QTest::newRow("botão da barra") << "Barra1" << 4004;
    }
    void oQueEIsto() {
        QFETCH(QString, controle);
        QFETCH(int, topico);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* alvo = nullptr;
        if (controle == "Movimento") {
            alvo = w.Movimento(2);
        } else if (controle == "Barra1") {
            auto* barra = w.Menu()->Barra("Barra1");
            alvo = barra ? barra->widgetForAction(w.Menu()->Acao("ID_Incluir")) : nullptr;
        } else {
            alvo = w.findChild<QWidget*>(controle);
        }
        QVERIFY(alvo);
        QVERIFY(j.clica("ID_Oqueéisto?"));
        QVERIFY(QWhatsThis::inWhatsThisMode());
        QHelpEvent pedido(QEvent::WhatsThis, QPoint(2, 2), alvo->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(alvo, &pedido);
        QWhatsThis::leaveWhatsThisMode();
        QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
        QCOMPARE(j.falsos.ajuda.abertas.first().second, topico);
    }

    // The tips of the band buttons, as designed.
    void dicasDasFerramentas() {
        JanelaProdutos j;
        const QList<QPair<const char*, const char*>> dicas{
            {"ID_Incluir", "Incluir um registro"},
            {"ID_DuvavozadeProdutos", "Produtos"},
            {"ID_PreçosdeInsumos", "Custo dos Insumos"},
            {"ID_Modulo1", "Encerra este módulo e roda o Duvavoza de Pessoas"},
            {"ID_Oqueéisto?", "O que é isto?"}};
        for (const auto& [id, dica] : dicas)
            QCOMPARE(j.menu().Acao(QString::fromUtf8(id))->toolTip(), QString::fromUtf8(dica));
    }

    // The mode tools: a click that leaves one unchecked hides its panel and takes the edit
    // tools and the search away until a mode is chosen again.
    void ferramentasDeModo() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        QCOMPARE(w.ModoTela, 1);
        QVERIFY(w.Pasta()->isHidden() && !w.Linhas()->isHidden());
        QVERIFY(!j.menu().Habilitada("ID_Filtrar"));
        QVERIFY(!j.menu().Estado("ID_DuvavozadeProdutos"));
        // Input lines first, by name.
        QCOMPARE(w.TextoL(0)->Texto(), QStringLiteral("Aditivos para Concreto"));
        QCOMPARE(w.LinhaAtual, j.banco
                                   .valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = ?",
                                          {QStringLiteral("Aditivos para Concreto")})
                                   .toLongLong());
        QCOMPARE(w.PosicaoModo[1], 1);

        QVERIFY(j.clica("ID_DuvavozadeLinhas")); // unchecked again
        QVERIFY(w.Linhas()->isHidden());
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"})
            QVERIFY2(!j.menu().Disponivel(QString::fromUtf8(id)), id);

        QVERIFY(j.clica("ID_DuvavozadeProdutos"));
        QVERIFY(!w.Pasta()->isHidden());
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"})
            QVERIFY2(j.menu().Disponivel(QString::fromUtf8(id)), id);
        QVERIFY(j.clica("ID_DuvavozadeProdutos"));
        QVERIFY(w.Pasta()->isHidden());
        QVERIFY(!j.menu().Disponivel("ID_Incluir"));
    }

    // A line gone since it was last shown leads to the first line; no line at all shows none.
    void linhaSumida() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        const qint64 blocos = teste::Linha(j.banco, "Blocos", false);
        w.LinhaAtual = blocos;
        j.banco.executa("DELETE FROM Linhas WHERE CodigoLinha = ?", {blocos});
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        QCOMPARE(w.TextoL(0)->Texto(), QStringLiteral("Aditivos para Concreto"));
        QCOMPARE(w.PosicaoModo[1], 1);

        JanelaProdutos vazio([](comum::BancoDados& b) { b.executa("DELETE FROM Linhas"); });
        vazio.janela->LinhaAtual = 0;
        QVERIFY(vazio.clica("ID_DuvavozadeLinhas"));
        QCOMPARE(vazio.janela->LinhaAtual, 0);
        QVERIFY(vazio.janela->TextoL(0)->Texto().isEmpty());
    }

    // A Módulos entry closes the window as ID_Sair does, then starts the chosen program.
    void modulos() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        QVERIFY(j.clica("ID_Modulo3"));
        QVERIFY(!w.isVisible());
        QCOMPARE(j.falsos.programas.iniciados.size(), 1);
        QVERIFY(j.falsos.programas.iniciados.first().first.contains(comum::ExecutavelDoModulo(3)));
        QVERIFY(!j.menu().Disponivel("ID_Modulo6"));

        JanelaProdutos s;
        s.janela->show();
        QVERIFY(s.clica("ID_Sair"));
        QVERIFY(!s.janela->isVisible());
        QVERIFY(s.falsos.programas.iniciados.isEmpty());
    }

    // A Módulos entry during an insert, with the focus in a field: No drops the edit, closes and
    // starts the program; Yes with a record that cannot be saved keeps the window and starts none.
    void moduloDuranteEdicao_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("não") << int(comum::vb::No) << true;
        QTest::newRow("sim, registro incompleto") << int(comum::vb::Yes) << false;
    }
    void moduloDuranteEdicao() {
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(j.clica("ID_Incluir"));
        QVERIFY(comum::programa().EstaInserindo);
        w.ComboP()->editor()->setFocus();
        QTest::keyClicks(w.ComboP()->editor(), "Novo");
        j.falsos.mensagens.respostas << resposta;
        // Modules are reached from the menu while editing too.
        w.Menu()->Acao("ID_Modulo3")->trigger();
        QApplication::processEvents();
        QCOMPARE(j.falsos.mensagens.mostradas.first().texto, QStringLiteral("Grava antes de Encerrar?"));
        QCOMPARE(w.isVisible(), !fecha);
        QCOMPARE(j.falsos.programas.iniciados.size(), fecha ? 1 : 0);
        QCOMPARE(w.ModuloEscolhido, fecha ? 3 : 0);
        QCOMPARE(comum::programa().ModuloEscolhido, 0);
    }

    // The input-cost sheet resets the labour line's stock first and brings the list back on the
    // product that was shown, wherever the sheet's changes moved it.
    void planilhaInsumos() {
        JanelaProdutos j([](comum::BancoDados& b) {
            b.executa("UPDATE Produtos SET Fisico = 7, Disponivel = 6, Reservado = 1, SemDono = 2");
        });
        produtos::Produtela& w = *j.janela;
        comum::Cursor& d = w.Dados(0);
        QVERIFY(d.FindFirst("NomeProduto = ?", {"Pedra 1"}));
        const int antes = d.AbsolutePosition() + 1;
        j.custos->aoAbrirPlanilha = [&] {
            const QVariantList estoque = {
                j.banco.valor("SELECT Fisico + Disponivel + Reservado + SemDono FROM Produtos "
                              "WHERE CodigoLinha = 4"),
                j.banco.valor("SELECT MIN(Fisico) FROM Produtos WHERE CodigoLinha <> 4")};
            QCOMPARE(estoque[0].toDouble(), 0.0);
            QCOMPARE(estoque[1].toDouble(), 7.0);
            teste::Linha(j.banco, "Aaa", true, {"Primeiro"});
        };
        w.CliqueFerramenta("ID_PreçosdeInsumos");
        QCOMPARE(j.custos->chamadas, QStringList({"TaxaLucro:Insumos"}));
        QCOMPARE(w.Dados(0).texto("NomeProduto"), QStringLiteral("Pedra 1"));
        QCOMPARE(w.PosicaoModo[0], antes + 1);
    }

    // Two PCs opening the input-cost sheet while a third keeps stocking the labour line: the
    // reset never leaves a labour product with some stock columns zeroed and others not.
    void estoqueMaoDeObraEmDoisPCs() {
        comum::teste::DoisEscritores escritores([](comum::BancoDados& b, const comum::teste::Execucao& e) {
            if (e.vez % 2 == 1) {
                comum::Transacao t(b);
                b.executa("UPDATE Produtos SET Fisico = 5, Disponivel = 5, Reservado = 5, SemDono = 5 "
                          "WHERE CodigoLinha = 4");
                t.confirma();
                return;
            }
            produtos::ZeraEstoqueMaoDeObra(b);
        });
        comum::teste::PastaDadosTeste dados;
        dados.abre()->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Fisico, Disponivel, Reservado, SemDono) "
                              "VALUES (4, 'Servente', 2, 2, 2, 2)");
        const QString falha = escritores.roda(dados.arquivoBanco(), [](comum::BancoDados& b, const auto&) {
            QSqlQuery q = b.consulta("SELECT NomeProduto, Fisico, Disponivel, Reservado, SemDono FROM Produtos "
                                     "WHERE CodigoLinha = 4");
            int linhas = 0;
            while (q.next()) {
                ++linhas;
                for (int i = 2; i <= 4; ++i)
                    if (q.value(i).toDouble() != q.value(1).toDouble())
                        return QStringLiteral("%1 ficou com o estoque pela metade").arg(q.value(0).toString());
            }
            return linhas == 2 ? QString() : QStringLiteral("a linha de mão-de-obra perdeu produtos");
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void planilhaSemMaoDeObra() {
        JanelaProdutos j([](comum::BancoDados& b) {
            b.executa("UPDATE Linhas SET NomeLinha = 'Serviços' WHERE CodigoLinha = 4");
            b.executa("UPDATE Produtos SET Fisico = 3");
        });
        j.janela->PlanilhaInsumos();
        QCOMPARE(j.banco.valor("SELECT MIN(Fisico) FROM Produtos").toDouble(), 3.0);
        QCOMPARE(j.custos->chamadas, QStringList({"TaxaLucro:Insumos"}));
    }

    // Only the first day of each payment term counts; none above 0 sends the user to the terms.
    void tabelaDeVenda_data() {
        QTest::addColumn<QVariantList>("dias");
        QTest::addColumn<bool>("abre");
        QTest::newRow("banco novo") << QVariantList{QVariant(), "30", QVariant()} << true;
        QTest::newRow("todos nulos") << QVariantList{QVariant(), QVariant(), QVariant()} << false;
        QTest::newRow("zeros e vazio") << QVariantList{"0", "", " 0 "} << false;
        QTest::newRow("letras") << QVariantList{"abc", "x30", "-"} << false;
        QTest::newRow("meio arredonda para par") << QVariantList{"0.5", QVariant(), QVariant()} << false;
        QTest::newRow("um e meio") << QVariantList{QVariant(), QVariant(), "1.5"} << true;
        QTest::newRow("sem linha") << QVariantList{} << false;
    }
    void tabelaDeVenda() {
        QFETCH(QVariantList, dias);
        QFETCH(bool, abre);
        JanelaProdutos j([&](comum::BancoDados& b) {
            if (dias.isEmpty())
                b.executa("DELETE FROM FormaPagamento");
            else
                b.executa("UPDATE FormaPagamento SET Dias11 = ?, Dias21 = ?, Dias31 = ?", dias);
        });
        j.janela->CliqueFerramenta("ID_TabeladeVenda");
        if (abre) {
            QCOMPARE(Feito(j), QStringList({"ArvForma:TabelaVenda"}));
            QCOMPARE(j.janela->TipoRelatorio, QStringLiteral("TabelaVenda"));
        } else {
            QCOMPARE(Feito(j), QStringList({"FormPgto", "Não existe nenhuma Forma de Pagamento\rInsira as datas "
                                                        "desejadas nas Formas de Pagto primeiro"}));
            QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Faltando Formas de Pagamento."));
        }
    }

    // Start, lines mode, back to products, a search with its filtered browsing, and back.
    void percurso() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        QCOMPARE(w.ModoTela, 0);
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Areia Fina"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/15"));

        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        QCOMPARE(w.ModoTela, 1);
        QCOMPARE(j.status(3), QStringLiteral("Registro 1/5"));
        w.Movimento_Click(3);
        QCOMPARE(w.TextoL(0)->Texto(), QStringLiteral("Agregados"));
        QCOMPARE(j.status(3), QStringLiteral("Registro 2/5"));

        QVERIFY(j.clica("ID_DuvavozadeProdutos"));
        QCOMPARE(w.ModoTela, 0);
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Areia Fina"));

        // "Produto" contains "Pedra": three products marked, the first shown.
        teste::QuandoModal([](QWidget* m) {
            auto* d = qobject_cast<comum::ProcurarFiltro*>(m);
            QVERIFY(d);
            d->Campo(0)->setCurrentIndex(d->Campo(0)->findText("Produto"));
            d->Criterio(0)->setCurrentIndex(d->Criterio(0)->findText("contenha"));
            d->Conteudo(0)->setText("Pedra");
            d->BotaoProcura(2)->click();
        });
        QVERIFY(j.clica("ID_Filtrar"));
        QCOMPARE(w.Encontrados, 3);
        QVERIFY(w.FiltroVisivel());
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Pedra 0"));
        // The counter keeps the place in the whole list.
        QCOMPARE(j.status(3), QStringLiteral("3 Registros 3/15"));
        w.MoveFiltro_Click(3);
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Pedra 1"));
        QCOMPARE(j.status(3), QStringLiteral("3 Registros 4/15"));

        // Lines mode leaves filtered browsing; products mode comes back on the ordinary row.
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        QVERIFY(!w.FiltroVisivel());
        QVERIFY(j.clica("ID_DuvavozadeProdutos"));
        QVERIFY(!w.FiltroVisivel());
        QVERIFY(!w.Movimento(0)->isHidden());
        QCOMPARE(w.Text(1)->Texto(), QStringLiteral("Pedra 1"));
    }
};

QTEST_MAIN(TstProdutelaComandos)
#include "tst_produtela_comandos.moc"
