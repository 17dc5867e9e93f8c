// The products window's load and first activation on small data folders: the archive state, the
// pending-price state, the pick lists, the company data on a blank name, and the costs windows
// that are not there yet.
#include "core/Cursor.h"
#include "tst_produtela_janela.h"
#include "ui/CaixaEntrada.h"
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

using teste::JanelaProdutos;

class TstProdutelaCarga : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void arquivoMorto_data() {
        QTest::addColumn<QVariant>("morto");
        QTest::addColumn<bool>("carregados");
        QTest::newRow("carregados") << QVariant(-1) << true;
        QTest::newRow("não carregados") << QVariant(0) << false;
        QTest::newRow("nulo vale falso") << QVariant() << false;
    }
    void arquivoMorto() {
        QFETCH(QVariant, morto);
        QFETCH(bool, carregados);
        JanelaProdutos j([&](comum::BancoDados& b) { b.executa("UPDATE DadosEmpresa SET Morto = ?", {morto}); });
        produtos::Produtela& w = *j.janela;
        QVERIFY(j.carregou);
        QCOMPARE(w.MortosCarregados, carregados);
        QCOMPARE(w.windowTitle(), carregados ? QStringLiteral("Produtos e Matérias-Primas   [Arq. Mortos Carregados]")
                                             : QStringLiteral("Produtos e Matérias-Primas"));
        QVERIFY(!j.menu().Habilitada("ID_Modulo6"));
        QCOMPARE(j.menu().Habilitada("ID_DadosdaEmpresa"), !carregados);
        QCOMPARE(j.menu().Habilitada("ID_Moeda"), !carregados);
        QCOMPARE(j.menu().Disponivel("ID_Atualizar"), !carregados);
        // Products mode after the first activation: the edit tools follow the archive, the search does not.
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            QCOMPARE(j.menu().Disponivel(id), !carregados);
        QVERIFY(j.menu().Disponivel("ID_Filtrar"));
        // Lines mode keeps them off too, and the price update stays off for the run.
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        QCOMPARE(j.menu().Disponivel("ID_Incluir"), !carregados);
        QCOMPARE(j.menu().Disponivel("ID_Atualizar"), !carregados);
    }

    // The first table with a row waiting for the price update decides; none leaves prices up to date.
    void precosPendentes_data() {
        QTest::addColumn<QString>("pendente");
        QTest::addColumn<bool>("atualizados");
        QTest::newRow("nenhum") << QString() << true;
        QTest::newRow("produto") << "Produtos" << false;
        QTest::newRow("traço") << "Deviro" << false;
        QTest::newRow("só uma linha") << "Linhas" << false;
    }
    void precosPendentes() {
        QFETCH(QString, pendente);
        QFETCH(bool, atualizados);
        JanelaProdutos j([&](comum::BancoDados& b) {
            b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, Plantao, Atualizado) VALUES ('T1', 1, -1, -1)");
            if (!pendente.isEmpty()) {
                const QString chave = pendente == "Produtos" ? "CodigoProduto"
                                      : pendente == "Linhas" ? "CodigoLinha"
                                                             : "Codigo";
                b.executa(QStringLiteral("UPDATE %1 SET Atualizado = 0 WHERE %2 = (SELECT MIN(%2) FROM %1)")
                              .arg(pendente, chave));
            }
        });
        QCOMPARE(j.janela->PrecosAtualizados, atualizados);
        QAction* a = j.menu().Acao("ID_Atualizar");
        QCOMPARE(a->toolTip(), atualizados ? QStringLiteral("Preços Atualizados") : QStringLiteral("Atualizar Preços"));
        const QString luz = atualizados ? "ID_Verde" : "ID_Vermelho";
        QCOMPARE(a->icon().pixmap(16).toImage(), j.menu().Acao(luz)->icon().pixmap(16).toImage());
    }

    // The mix list holds only the variants in use, by name; the unit list every unit by name.
    void listasDaCarga_data() {
        QTest::addColumn<bool>("comTracos");
        QTest::newRow("sem traço em uso") << false;
        QTest::newRow("com traços") << true;
    }
    void listasDaCarga() {
        QFETCH(bool, comTracos);
        JanelaProdutos j([&](comum::BancoDados& b) {
            b.executa("DELETE FROM Unidades");
            for (const char* u : {"ton", "kg", "m3"})
                b.executa("INSERT INTO Unidades (NomeUnidade) VALUES (?)", {QString::fromUtf8(u)});
            b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, Plantao, Atualizado) VALUES ('Fck 20', 1, 0, -1)");
            if (comTracos) {
                b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, Plantao, Atualizado) "
                          "VALUES ('Fck 30', 2, -1, -1), ('Fck 15', 3, -1, -1)");
            }
        });
        produtos::Produtela& w = *j.janela;
        QStringList tracos, unidades;
        for (int i = 1; i <= w.Comb(5)->Quantidade(); ++i)
            tracos << w.Comb(5)->Item(i);
        for (int i = 1; i <= w.ComboU()->Quantidade(); ++i)
            unidades << w.ComboU()->Item(i);
        QCOMPARE(tracos, comTracos ? QStringList({"Fck 15", "Fck 30"}) : QStringList());
        QCOMPARE(unidades, QStringList({"kg", "m3", "ton"}));
    }

    // The first activation enters products mode on the first product (inputs first, then by line
    // and name) and opens the company data only for a blank name; a Null name is not blank.
    void primeiraAtivacao_data() {
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<bool>("abreEmpresa");
        QTest::newRow("nome presente") << QVariant("Pré-Moldados Ltda") << false;
        QTest::newRow("só brancos") << QVariant("   ") << true;
        QTest::newRow("vazio") << QVariant("") << true;
        QTest::newRow("nulo") << QVariant() << false;
    }
    void primeiraAtivacao() {
        QFETCH(QVariant, nome);
        QFETCH(bool, abreEmpresa);
        JanelaProdutos j(
            [&](comum::BancoDados& b) {
                b.executa("UPDATE DadosEmpresa SET Nome = ?", {nome});
                b.executa("DELETE FROM Produtos");
                teste::Linha(b, "Blocos", false, {"Bloco 20", "Bloco 10"});
                teste::Linha(b, "Areias", true, {"Areia Média"});
            },
            false);
        produtos::Produtela& w = *j.janela;
        QVERIFY(w.Pasta()->isHidden() && w.Linhas()->isHidden());
        QCOMPARE(w.Encontrados, -1);
        QVERIFY(!j.menu().Habilitada("ID_Editar"));
        QCOMPARE(w.TotalPorModo, (std::array<int, 2>{3, 7}));

        const auto aberta = teste::FechaModal();
        w.Ativando();
        QCOMPARE(*aberta, abreEmpresa ? QStringLiteral("produtos::DadosEmpresa") : QString());
        QCOMPARE(w.Encontrados, 0);
        QVERIFY(!w.Pasta()->isHidden() && w.Linhas()->isHidden());
        QCOMPARE(w.Pasta()->currentIndex(), 0);
        QVERIFY(j.menu().Estado("ID_DuvavozadeProdutos"));
        QCOMPARE(w.ProdutoAtual, teste::CodigoProduto(j.banco, "Areia Média"));
        QCOMPARE(w.PosicaoModo[0], 1);
        QVERIFY(j.menu().Habilitada("ID_Editar") && j.menu().Habilitada("ID_Relatórios"));

        // Later activations leave the window as it is.
        aberta->clear();
        w.Pasta()->setCurrentIndex(2);
        w.Ativando();
        QCOMPARE(w.Pasta()->currentIndex(), 2);
        QVERIFY(aberta->isEmpty());
    }

    // With both panels hidden, a blank company name opens the company data at each activation,
    // but coming back from that dialog (the window manager activates the window again) does not
    // open it once more, which would never let the user out without typing a name.
    void empresaEmBrancoSemPainel() {
        JanelaProdutos j([](comum::BancoDados& b) { b.executa("UPDATE DadosEmpresa SET Nome = '  '"); }, false);
        produtos::Produtela& w = *j.janela;
        int abertas = 0;
        std::function<void()> vigia;
        QObject guarda; // goes first, and the polling with it
        vigia = [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++abertas;
                d->reject();
                // as the window manager does once the dialog is gone
                if (abertas < 5) QTimer::singleShot(0, &w, [&w] { w.Ativando(); });
            }
            QTimer::singleShot(5, &guarda, vigia);
        };
        QTimer::singleShot(0, &guarda, vigia);
        w.Ativando();
        QTest::qWait(200);
        QCOMPARE(abertas, 1);
        QVERIFY(!w.Pasta()->isHidden());
        QVERIFY(j.clica("ID_DuvavozadeProdutos")); // unchecked: no panel left
        QVERIFY(w.Pasta()->isHidden() && w.Linhas()->isHidden());
        w.Ativando();
        QTest::qWait(200);
        QCOMPARE(abertas, 2);
        w.Ativando();
        QTest::qWait(200);
        QCOMPARE(abertas, 3);
    }

    // An empty register: products mode shows its panel in view state and stops.
    void semProdutos() {
        JanelaProdutos j([](comum::BancoDados& b) { b.executa("DELETE FROM Produtos"); });
        produtos::Produtela& w = *j.janela;
        QCOMPARE(w.TotalPorModo[0], 0);
        QVERIFY(!w.Pasta()->isHidden());
        QCOMPARE(w.ProdutoAtual, 0);
        QCOMPARE(w.PosicaoModo[0], 0);
    }

    // Without fakes the costs-and-prices tools open the real windows, in any mode.
    void custosAbremJanelas_data() {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("classe");
        QTest::newRow("insumos") << "ID_PreçosdeInsumos"
                                 << "produtos::TaxaLucro";
        QTest::newRow("bdi") << "ID_ValoresdosBDI's"
                             << "produtos::TaxaLucro";
        QTest::newRow("pagamento") << "ID_FormasdePagamento"
                                   << "produtos::FormPgto";
        QTest::newRow("estoque") << "ID_CustoEstoque"
                                 << "produtos::TaxaEstoque";
        QTest::newRow("composição") << "ID_ComposiçãodosProdutos"
                                    << "produtos::ArvForma";
    }
    void custosAbremJanelas() {
        QFETCH(QString, ferramenta);
        QFETCH(QString, classe);
        JanelaProdutos j({}, true, false);
        for (const QString& id : produtos::Custos::Ferramentas())
            QVERIFY2(j.menu().Disponivel(id), qPrintable(id));
        QVERIFY(j.clica("ID_DuvavozadeLinhas"));
        auto aberta = teste::FechaModal();
        QVERIFY(j.clica(ferramenta));
        QCOMPARE(*aberta, classe);
    }

    // Every activation lays the progress and warning bars over the status bar, hidden, the
    // warning over the hint and the progress bar before the record counter, never over it.
    void barrasSobreOStatus() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        for (const QSize tamanho : {QSize(1000, 600), QSize(640, 480)}) {
            w.resize(tamanho);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.BarraProgressao()->show();
            w.BarraAviso()->setText("aviso");
            w.Ativando();
            QVERIFY(w.BarraProgressao()->isHidden() && w.BarraAviso()->isHidden());
            QVERIFY(w.BarraAviso()->text().isEmpty());
            const auto* contador = w.Status()->findChild<QLabel*>("Painel3");
            QVERIFY(contador);
            const QRect progresso = w.BarraProgressao()->geometry(), aviso = w.BarraAviso()->geometry();
            QVERIFY2(progresso.width() > 0 && progresso.right() < contador->x(),
                     qPrintable(QString::number(tamanho.width())));
            const auto* dica = w.Status()->findChild<QLabel*>("Painel1");
            QVERIFY2(aviso.width() > 0 && aviso.x() == dica->x() && aviso.right() < progresso.left(),
                     qPrintable(QStringLiteral("%1 %2 %3").arg(aviso.x()).arg(aviso.width()).arg(progresso.x())));
            QVERIFY(progresso.bottom() < w.Status()->height() && progresso.top() > 0);
        }
    }

    // The sources of the run, opened in the load's order.
    void fontesDaCarga() {
        JanelaProdutos j;
        produtos::Produtela& w = *j.janela;
        for (int i : {0, 1, 2, 3, 4, 5, 7})
            QVERIFY2(w.TemDados(i), qPrintable(QString::number(i)));
        QVERIFY(!w.TemDados(6));
        QCOMPARE(w.Dados(7).texto("Nome"), QStringLiteral("Empresa Exemplo"));
        QCOMPARE(w.Dados(1).RecordCount(), w.TotalPorModo[1]);
    }
};

QTEST_MAIN(TstProdutelaCarga)
#include "tst_produtela_carga.moc"
