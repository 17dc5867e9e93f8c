// The chart-of-accounts window's shell: its load (default, empty and damaged data, archive
// months), menus and bands, pop-ups by mode, hints, the tool and field states per mode, Esc, the
// close question while editing, the program switch, help commands and the report-list click.
#include "core/Modulos.h"
#include "core/Programa.h"
#include "core/VB.h"
#include "tst_janela_contas.h"
#include "ui/ArvoreContas.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QWhatsThis>
#include <QtTest>

namespace {

QStringList Lista(const char* texto) {
    return QString::fromUtf8(texto).split(QLatin1Char('|'));
}

QStringList Textos(const QList<QAction*>& acoes) {
    QStringList t;
    for (const QAction* a : acoes)
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

int Conta(comum::BancoDados& b, const QString& sql) {
    QSqlQuery q = b.consulta(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

// The blank database's chart stops at level 2: two Contas and three items under "Propaganda".
void PoeItens(comum::BancoDados& b) {
    b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) SELECT 1, Codigo, 'Jornais' FROM "
              "NivelCategoria2 WHERE Nome = 'Propaganda' UNION ALL SELECT 2, Codigo, 'Rádio' FROM NivelCategoria2 "
              "WHERE Nome = 'Propaganda'");
    b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome) VALUES (1, 1, 'Anúncio'), "
              "(2, 1, 'Classificados'), (3, 2, 'Spot')");
}

const QString TextoPadrao = QStringLiteral("Barra de Informações - Pressione <F1> para ajuda");

} // namespace

class TstContasJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void carga_data();
    void carga();
    void arquivoMorto_data();
    void arquivoMorto();
    void bancoDanificado();
    void menus_data();
    void menus();
    void popups_data();
    void popups();
    void dicas_data();
    void dicas();
    void habilitaModo_data();
    void habilitaModo();
    void escNavegando();
    void escEditando();
    void saindo_data();
    void saindo();
    void fecharEditando_data();
    void fecharEditando();
    void comandos_data();
    void comandos();
    void listaRelatorios();
    void telas();
};

// Load on the default chart and on a chart without items: the item view, browsing, with the
// tools, bands and boxes of that state, and the report list in table order.
void TstContasJanela::carga_data() {
    QTest::addColumn<bool>("vazio");
    QTest::newRow("three items") << false;
    QTest::newRow("no items") << true;
}

void TstContasJanela::carga() {
    QFETCH(bool, vazio);
    teste::JanelaContas j([vazio](comum::BancoDados& b) {
        if (!vazio) PoeItens(b);
        b.executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (3, 'Mensal'), (7, 'Anual')");
    });
    QVERIFY(j.carregou);
    QVERIFY(comum::programa().PrincipalCarregado);
    contas::Contas& c = *j.janela;
    QCOMPARE(c.windowTitle(), QStringLiteral("Duvavoza de Contas"));
    QCOMPARE(c.ListaEmUso, 0);
    QCOMPARE(c.NivelAtual, 4);
    QVERIFY(j.menu().Estado(QStringLiteral("ID_Item")));
    for (const char* id : {"ID_Setor", "ID_Grupo", "ID_Conta", "ID_Relatorios"})
        QVERIFY2(!j.menu().Estado(QString::fromUtf8(id)), id);
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QVERIFY(!j.habilitada("ID_Modulo2"));
    QVERIFY(!j.habilitada("ID_Gravar"));
    QVERIFY(!j.habilitada("ID_Cancelar"));
    for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar", "ID_PlanoContas", "ID_Modulo1"})
        QVERIFY2(j.menu().Disponivel(QString::fromUtf8(id)), id);
    QCOMPARE(j.status(4), QStringLiteral("Usuário: "));
    QCOMPARE(j.status(1), TextoPadrao);
    // Sizes in twips at 15 per pixel.
    QCOMPARE(c.Pasta()->size(), QSize(361, 211));
    QCOMPARE(c.Linhas()->size(), c.Pasta()->size());
    QCOMPARE(c.Relatos()->size(), QSize(293, 327));
    QVERIFY(!c.Pasta()->isHidden());
    QVERIFY(c.Linhas()->isHidden());
    QVERIFY(c.Relatos()->isHidden());
    QCOMPARE(c.PainelVisivel(), c.Pasta());
    QCOMPARE(c.Rotulo()->text(), QStringLiteral("Duvavoza do Plano de Contas"));
    QCOMPARE(c.NovoRotulo()->text(), QStringLiteral("Duvavoza do Plano de Contas"));
    QCOMPARE(c.Escolha()->text(), QStringLiteral("Relatórios Existentes"));
    QCOMPARE(c.BotaoVer()->text(), QStringLiteral("Mostra relatório"));
    const QStringList niveis = Lista("Categoria|Setor|Grupo|Conta|Item");
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(c.Label1(i)->text(), niveis[i]);
        QCOMPARE(c.Label1(i + 5)->text(), niveis[i]);
        QCOMPARE(c.Combo(i)->Maximo(), 32);
        QCOMPARE(c.Texto(i)->Maximo(), 32);
        // Browsing: shown only.
        QVERIFY(c.Combo(i)->Travada());
        QCOMPARE(c.Combo(i)->estilo(), i == 0 ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples);
    }
    // The Categorias are listed whether or not items exist.
    QVERIFY(c.Combo(0)->Quantidade() > 0);
    QCOMPARE(c.Lista()->count(), 2);
    QCOMPARE(c.Lista()->item(0)->text(), QStringLiteral("Mensal"));
    QCOMPARE(c.Lista()->item(0)->data(Qt::UserRole).toLongLong(), 3);
    QCOMPARE(c.Lista()->item(1)->data(Qt::UserRole).toLongLong(), 7);
    const int itens = Conta(j.banco, QStringLiteral("SELECT COUNT(*) FROM NivelCategoria4"));
    QCOMPARE(c.TotalRegistros[0], itens);
    QCOMPARE(c.RegistroAtual[0], vazio ? 0 : 1);
    if (!vazio) QCOMPARE(j.status(3), QStringLiteral("Registro 1/3"));
    QVERIFY(c.NavegacaoVisivel());
    QVERIFY(!c.FiltroVisivel());
    QCOMPARE(j.mensagens(), QStringList{});
}

// Archive months loaded: the caption says so and the record tools stay locked after the load and
// after any view switch; a value missing counts as no archive.
void TstContasJanela::arquivoMorto_data() {
    QTest::addColumn<QString>("morto");
    QTest::addColumn<bool>("travado");
    QTest::newRow("archive") << "-1" << true;
    QTest::newRow("no archive") << "0" << false;
    QTest::newRow("missing value") << "NULL" << false;
}

void TstContasJanela::arquivoMorto() {
    QFETCH(QString, morto);
    QFETCH(bool, travado);
    teste::JanelaContas j(
        [morto](comum::BancoDados& b) { b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ") + morto); });
    QVERIFY(j.carregou);
    QCOMPARE(j.janela->windowTitle(), travado ? QStringLiteral("Duvavoza de Contas   [Arq. Mortos Carregados]")
                                              : QStringLiteral("Duvavoza de Contas"));
    QCOMPARE(j.janela->MortoCarregado, travado);
    const auto confere = [&](const char* quando) {
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            QVERIFY2(j.habilitada(id) == !travado, qPrintable(QStringLiteral("%1 %2").arg(quando, id)));
    };
    confere("after load");
    for (const char* visao : {"ID_Setor", "ID_Grupo", "ID_Relatorios", "ID_Item"}) {
        QVERIFY2(j.clica(visao), visao);
        confere(visao);
    }
    j.janela->HabilitaModo(QStringLiteral("Visualizar"));
    confere("browsing again");
}

// Damaged data at load: the message, the error sound and no window; the program ends.
void TstContasJanela::bancoDanificado() {
    teste::JanelaContas j([](comum::BancoDados& b) {
        // The report definitions' table pointing at a page that is not there: read as damage.
        QSqlQuery v = b.consulta("PRAGMA schema_version");
        v.next();
        const int versao = v.value(0).toInt();
        b.executa("PRAGMA writable_schema = ON");
        b.executa("UPDATE sqlite_master SET rootpage = 999999 WHERE name = 'Relatorios'");
        b.executa(QStringLiteral("PRAGMA schema_version = %1").arg(versao + 1));
        b.executa("PRAGMA writable_schema = OFF");
    });
    QVERIFY(!j.carregou);
    QVERIFY(!comum::programa().PrincipalCarregado);
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Existe erro no banco de dados.\rSerá corrigido este erro.")});
    const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
    QCOMPARE(m.titulo, QStringLiteral("Erro no Arquivo de Dados"));
    QCOMPARE(m.icone(), 0);
    QCOMPARE(m.botoes(), int(comum::vb::OKOnly));
    QVERIFY(j.sons().filter(QStringLiteral("somerro")).size() >= 1);
}

void TstContasJanela::menus_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("itens");
    QTest::newRow("Arquivo") << "ID_Arquivo" << Lista("&Gravar|&Cancelar|-|&Sair do Programa");
    QTest::newRow("Editar") << "ID_Editar" << Lista("&Incluir|&Alterar|Excluir|-|&Filtrar...");
    QTest::newRow("Visualizar") << "ID_Visualizar" << Lista("&Setor|&Grupo|&Conta|&Item");
    QTest::newRow("Relatórios") << QStringLiteral("ID_Relatórios") << Lista("&Plano de Contas|&Relatórios");
    QTest::newRow("Módulos") << QStringLiteral("ID_Módulos")
                             << Lista("Duvavoza de &Pessoas|&Duvavoza de Contas|Contas à Pagar e &Receber|"
                                      "R&elatório de Produção|Duvavoza &de Produtos|&Traços de Concreto|"
                                      "&Orçamentos e Rezove|Controle &Bancário|&Livro Caixa|Controle &Duzerarivuza");
    QTest::newRow("Ajuda") << "ID_Ajuda"
                           << Lista("Tópicos da &Ajuda|-|&Conteúdo e Índice|&O que é isto?|-|"
                                    "Checar nova &versão ...|&Enviar um cometário ...|-|&Sobre o Programa");
    QTest::newRow("EditarE") << "ID_EditarE" << Lista("&Incluir|&Alterar|-|O que é isto?");
    QTest::newRow("ArquivoE") << "ID_ArquivoE" << Lista("&Gravar|&Cancelar|-|O que é isto?");
    QTest::newRow("Barra1") << "Barra1"
                            << Lista("&Setor|&Grupo|&Conta|-|&Item|-|&Relatórios|-|&Incluir|&Alterar|Excluir|-|"
                                     "&Filtrar...|&O que é isto?|-|&Sair do Programa");
    QTest::newRow("Barra2") << "Barra2" << Lista("&Gravar|-|&Cancelar|-|&O que é isto?");
}

void TstContasJanela::menus() {
    QFETCH(QString, id);
    QFETCH(QStringList, itens);
    teste::JanelaContas j;
    if (QToolBar* barra = j.menu().Barra(id)) {
        QCOMPARE(Textos(barra->actions()), itens);
        return;
    }
    QVERIFY(j.menu().Menu(id));
    QCOMPARE(Textos(j.menu().Menu(id)->actions()), itens);
    if (id == QLatin1String("ID_Arquivo")) {
        // The menu bar, left to right, and a few tooltips of the band's tools.
        QStringList barra;
        for (QAction* a : j.janela->menuBar()->actions())
            barra << a->text();
        QCOMPARE(barra, Lista("&Arquivo|&Editar|&Visualizar|Rela&tórios|&Módulos|Aj&uda"));
        const QList<QPair<const char*, const char*>> dicas = {
            {"ID_Gravar", "Gravar as alterações"},
            {"ID_Excluir", "Exclui item corrente"},
            {"ID_Setor", "Setores existentes"},
            {"ID_Item", "Itens existentes"},
            {"ID_Relatorios", "Exibe relatórios existentes"},
            {"ID_Modulo1", "Encerra este módulo e roda o Duvavoza de Pessoas"},
            {"ID_Checarnova", "Checar nova versão do programa"}};
        for (const auto& [ferramenta, dica] : dicas)
            QCOMPARE(j.menu().Acao(QString::fromUtf8(ferramenta))->toolTip(), QString::fromUtf8(dica));
    }
}

// The right-click pop-up: Incluir/Alterar while browsing (plain or filtered), Gravar/Cancelar
// while editing and in the reports view; the control it was opened for is kept while it is open.
void TstContasJanela::popups_data() {
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QStringList>("entradas");
    QTest::newRow("browsing") << "browsing" << Lista("&Incluir|&Alterar|-|O que é isto?");
    QTest::newRow("editing") << "editing" << Lista("&Gravar|&Cancelar|-|O que é isto?");
    QTest::newRow("reports view") << "reports" << Lista("&Gravar|&Cancelar|-|O que é isto?");
}

void TstContasJanela::popups() {
    QFETCH(QString, estado);
    QFETCH(QStringList, entradas);
    teste::JanelaContas j;
    j.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
    if (estado == QLatin1String("editing")) {
        comum::programa().EstaInserindo = true;
        j.janela->HabilitaModo(QStringLiteral("Inserir"));
        j.janela->MovimentoVisivel(false);
    } else if (estado == QLatin1String("reports")) {
        QVERIFY(j.clica("ID_Relatorios"));
        QVERIFY(!j.janela->Relatos()->isHidden());
    }
    // A right click on the window, a panel, a caption or a box opens the same pop-up, never an
    // editor's own menu.
    for (QWidget* w : QList<QWidget*>{j.janela->centralWidget(), j.janela->Pasta(), j.janela->Label1(3),
                                      j.janela->Combo(1)->editor(), j.janela->Texto(2)->editor()}) {
        auto vistas = std::make_shared<QStringList>();
        teste::QuandoPopup(QString(), vistas);
        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(w, &clique);
        QCOMPARE(*vistas, entradas);
    }
    auto vistas = std::make_shared<QStringList>();
    teste::QuandoPopup(QStringLiteral("O que é isto?"), vistas);
    j.janela->MenuBotao(j.janela->Texto(2));
    QCOMPARE(*vistas, entradas);
    QVERIFY(!j.janela->ControleClicado());
    // "O que é isto?" opened the help for the control the pop-up was opened on.
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
}

// The hover texts: the record tools speak of reports in the reports view and take the text as
// their tooltip; a menu title keeps the panel; leaving the tools puts the default back.
void TstContasJanela::dicas_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("relatos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Incluir") << "ID_Incluir" << false << "Incluir novo registro";
    QTest::newRow("Incluir report") << "ID_Incluir" << true << "Incluir novo relatório";
    QTest::newRow("Alterar report") << "ID_Alterar" << true << "Editar o relatório selecionado";
    QTest::newRow("Excluir") << "ID_Excluir" << false << "Excluir o registro corrente";
    QTest::newRow("Excluir report") << "ID_Excluir" << true << "Excluir o relatório selecionado";
    QTest::newRow("Conta") << "ID_Conta" << false << "Visualiza todas as contas cadastrados";
    QTest::newRow("Relatorios") << "ID_Relatorios" << false
                                << "Para visualizar, inserir, editar e visualizar relatórios";
    QTest::newRow("PlanoContas") << "ID_PlanoContas" << false << "Mostra/Imprime o plano de contas financeiro";
    QTest::newRow("Modulo7") << "ID_Modulo7" << false << "Encerrar este módulo e iniciar o Traços de Concreto";
    QTest::newRow("Oqueé") << QStringLiteral("ID_Oqueé") << false << "Ajuda local";
    QTest::newRow("menu title") << "ID_Visualizar" << false << "";
}

void TstContasJanela::dicas() {
    QFETCH(QString, id);
    QFETCH(bool, relatos);
    QFETCH(QString, texto);
    teste::JanelaContas j;
    if (relatos) QVERIFY(j.clica("ID_Relatorios"));
    comum::MostraStatus(QStringLiteral("antes"));
    const int sons = int(j.sons().filter(QStringLiteral("mousemov")).size());
    Q_EMIT j.menu().entrou(id, j.menu().TextoStatus(id));
    QCOMPARE(j.status(1), texto.isEmpty() ? QStringLiteral("antes") : texto);
    QCOMPARE(int(j.sons().filter(QStringLiteral("mousemov")).size()), sons + 1);
    if (id == QLatin1String("ID_Excluir") || id == QLatin1String("ID_Incluir"))
        QCOMPARE(j.menu().Acao(id)->toolTip(), texto);
    Q_EMIT j.menu().saiu(id);
    QCOMPARE(j.status(1), TextoPadrao);
}

// Tool and field states by the list in use and the mode; another mode text changes nothing.
void TstContasJanela::habilitaModo_data() {
    QTest::addColumn<int>("lista");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("editando");
    QTest::addColumn<QString>("abertas"); // boxes open for typing, by level
    QTest::newRow("items browsing") << 0 << 4 << "Visualizar" << false << "";
    QTest::newRow("items inserting") << 0 << 4 << "Inserir" << true << "01234";
    QTest::newRow("items altering") << 0 << 4 << "Alterar" << true << "01234";
    QTest::newRow("Grupo browsing") << 1 << 2 << "Visualizar" << false << "";
    QTest::newRow("Grupo altering") << 1 << 2 << "Alterar" << true << "2";
    QTest::newRow("Setor inserting") << 1 << 1 << "Inserir" << true << "1";
    QTest::newRow("other text") << 0 << 4 << "Editar" << false << "";
}

void TstContasJanela::habilitaModo() {
    QFETCH(int, lista);
    QFETCH(int, nivel);
    QFETCH(QString, modo);
    QFETCH(bool, editando);
    QFETCH(QString, abertas);
    teste::JanelaContas j;
    contas::Contas& c = *j.janela;
    c.ListaEmUso = lista;
    c.NivelAtual = nivel;
    c.HabilitaModo(QStringLiteral("Visualizar"));
    c.HabilitaModo(modo);
    QCOMPARE(j.habilitada("ID_Gravar"), editando);
    QCOMPARE(j.habilitada("ID_Cancelar"), editando);
    QCOMPARE(j.habilitada("ID_Editar"), !editando);
    QCOMPARE(j.habilitada("ID_Relatórios"), !editando);
    for (int i = 0; i < 5; ++i) {
        comum::CaixaEntrada* caixa = lista == 0 ? c.Combo(i) : c.Texto(i);
        const bool aberta = abertas.contains(QString::number(i));
        QVERIFY2(caixa->Travada() == !aberta, qPrintable(QString::number(i)));
        // The Categoria box keeps its list button; the others show it only while open.
        const auto estilo = i == 0 || aberta ? comum::CaixaEntrada::Lista : comum::CaixaEntrada::Simples;
        QVERIFY2(caixa->estilo() == estilo, qPrintable(QString::number(i)));
    }
}

// F1; Esc while browsing asks: No keeps the window, Yes closes it and starts nothing.
void TstContasJanela::escNavegando() {
    teste::JanelaContas j;
    j.janela->show();
    // F1 opens the program's help.
    QTest::keyClick(j.janela->Combo(0)->editor(), Qt::Key_F1);
    QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
    QVERIFY(j.falsos.ajuda.abertas[0].first.endsWith(QStringLiteral("Contas.chm")));

    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    QTest::keyClick(j.janela->Combo(0)->editor(), Qt::Key_Escape);
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer sair do programa?")});
    const comum::teste::MensagemMostrada& m = j.falsos.mensagens.ultima();
    QCOMPARE(m.titulo, QStringLiteral("Finalizando"));
    QCOMPARE(m.estilo, int(comum::vb::YesNo | comum::vb::DefaultButton2 | comum::vb::Question));
    QVERIFY(j.janela->isVisible());
    QVERIFY(comum::programa().banco);

    j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    QTest::keyClick(j.janela.get(), Qt::Key_Escape);
    QVERIFY(!j.janela->isVisible());
    QVERIFY(!comum::programa().banco);
    QVERIFY(j.falsos.programas.iniciados.isEmpty());
}

// Esc while inserting cancels at once, without a question; Gravar with the item blank refuses
// and keeps the edit.
void TstContasJanela::escEditando() {
    teste::JanelaContas j(PoeItens);
    j.janela->show();
    QVERIFY(j.clica("ID_Incluir"));
    QVERIFY(comum::programa().EstaInserindo);
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra2")));
    // The view stays while an account is typed.
    QVERIFY(j.clica("ID_Setor"));
    QCOMPARE(j.janela->ListaEmUso, 0);
    QVERIFY(j.menu().Estado(QStringLiteral("ID_Item")));
    QVERIFY(!j.menu().Estado(QStringLiteral("ID_Setor")));
    QVERIFY(j.janela->Linhas()->isHidden());
    j.janela->Combo(4)->DefineTexto(QString());
    QVERIFY(j.clica("ID_Gravar"));
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Não pode ter campo em branco")});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Existe campo em branco"));
    QCOMPARE(j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
    QVERIFY(comum::programa().EstaInserindo);

    QTest::keyClick(j.janela->Combo(4)->editor(), Qt::Key_Escape);
    QCOMPARE(j.mensagens().size(), 1);
    QVERIFY(!comum::programa().EstaInserindo);
    QVERIFY(j.janela->isVisible());
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QVERIFY(j.janela->NavegacaoVisivel());
    QCOMPARE(Conta(j.banco, QStringLiteral("SELECT COUNT(*) FROM NivelCategoria4")), 3);
}

// Leaving an edit: bands, modes and rows back; only a stored record rebuilds the list on it.
void TstContasJanela::saindo_data() {
    QTest::addColumn<bool>("confirmado");
    QTest::addColumn<int>("posicao");
    QTest::newRow("after a save") << true << 3;
    QTest::newRow("after a cancel") << false << 1;
}

void TstContasJanela::saindo() {
    QFETCH(bool, confirmado);
    QFETCH(int, posicao);
    teste::JanelaContas j(PoeItens);
    contas::Contas& c = *j.janela;
    comum::programa().EstaAlterando = true;
    j.menu().MostraBarra(QStringLiteral("Barra1"), false);
    j.menu().MostraBarra(QStringLiteral("Barra2"), true);
    c.HabilitaModo(QStringLiteral("Alterar"));
    c.MovimentoVisivel(false);
    c.CodigoAchado = 3; // "Spot", the last in chart order
    c.Confirmado = confirmado;
    c.Saindo();
    QVERIFY(!comum::programa().Editando());
    QVERIFY(!c.Confirmado);
    QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")));
    QVERIFY(!j.menu().BarraVisivel(QStringLiteral("Barra2")));
    QVERIFY(!j.habilitada("ID_Gravar"));
    QVERIFY(c.Combo(4)->Travada());
    QVERIFY(c.NavegacaoVisivel());
    QCOMPARE(c.RegistroAtual[0], posicao);
    QCOMPARE(j.status(3), QStringLiteral("Registro %1/3").arg(posicao));
}

// Closing while editing (close box, "Sair do Programa", a module) asks first: No keeps the window,
// the edit and drops a program switch; Yes closes and starts the chosen program.
void TstContasJanela::fecharEditando_data() {
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("modulo");
    QTest::newRow("close box") << "" << 0;
    QTest::newRow("Sair") << "ID_Sair" << 0;
    QTest::newRow("cash book") << "ID_Modulo9" << 9;
}

void TstContasJanela::fecharEditando() {
    QFETCH(QString, como);
    QFETCH(int, modulo);
    teste::JanelaContas j;
    j.janela->show();
    const auto fecha = [&] {
        if (como.isEmpty())
            j.janela->close();
        else
            j.clica(como);
    };
    comum::programa().EstaAlterando = true;
    j.falsos.mensagens.respostas.enqueue(comum::vb::No);
    fecha();
    QCOMPARE(j.mensagens(), QStringList{QStringLiteral("Quer sair do programa?")});
    QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Finalizando"));
    QVERIFY(j.janela->isVisible());
    QVERIFY(comum::programa().EstaAlterando);
    QCOMPARE(comum::programa().ModuloEscolhido, 0);
    QVERIFY(comum::programa().banco);

    j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
    fecha();
    QVERIFY(!j.janela->isVisible());
    QVERIFY(!comum::programa().EstaAlterando);
    QVERIFY(!comum::programa().banco);
    QCOMPARE(j.falsos.programas.iniciados.size(), modulo ? 1 : 0);
    if (modulo) QVERIFY(j.falsos.programas.iniciados[0].first.contains(comum::ExecutavelDoModulo(modulo)));
}

// Commands that need no data: help topics, mail, about box, what's-this, and the program switch
// while browsing (no question).
void TstContasJanela::comandos_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("topico"); // -1 no help opened
    QTest::addColumn<int>("modulo");
    QTest::newRow("help topics") << "ID_AjudadoPrograma" << 0 << 0;
    QTest::newRow("contents") << QStringLiteral("ID_ConteúdoeÍndice") << 0 << 0;
    QTest::newRow("new version") << "ID_Checarnova" << 31020 << 0;
    QTest::newRow("mail") << "ID_EnviarMail" << -1 << 0;
    QTest::newRow("what's this") << QStringLiteral("ID_Oqueéisto?") << -1 << 0;
    QTest::newRow("about") << "ID_SobreoPrograma" << -1 << 0;
    QTest::newRow("own program") << "ID_Modulo2" << -1 << 2;
    QTest::newRow("bank") << "ID_Modulo3" << -1 << 3;
}

void TstContasJanela::comandos() {
    QFETCH(QString, id);
    QFETCH(int, topico);
    QFETCH(int, modulo);
    teste::JanelaContas j;
    j.janela->show();
    const int sons = int(j.sons().filter(QStringLiteral("mousecli")).size());
    // Filtered browsing ends with any command.
    j.janela->MoveFiltroVer(j.janela->Pasta(), true);
    QVERIFY(j.janela->FiltroVisivel());
    QStringList feitos;
    QObject::connect(j.janela.get(), &contas::Contas::comandoExecutado, [&feitos](const QString& f) { feitos << f; });
    bool sobreAberto = false;
    if (id == QLatin1String("ID_SobreoPrograma"))
        teste::QuandoModal([&sobreAberto](QWidget* w) {
            sobreAberto = w != nullptr;
            if (w) w->close();
        });
    // The own program's entry is disabled for the run: the command itself still switches.
    if (modulo == 2)
        j.janela->CliqueFerramenta(id);
    else
        QVERIFY(j.clica(id));
    QCOMPARE(feitos, QStringList{id});
    if (!modulo) QVERIFY(!j.janela->FiltroVisivel() && j.janela->NavegacaoVisivel());
    QCOMPARE(int(j.sons().filter(QStringLiteral("mousecli")).size()), sons + 1);
    if (topico >= 0) {
        QCOMPARE(j.falsos.ajuda.abertas.size(), 1);
        QCOMPARE(j.falsos.ajuda.abertas[0].second, topico);
    } else {
        QVERIFY(j.falsos.ajuda.abertas.isEmpty());
    }
    if (id == QLatin1String("ID_EnviarMail")) QCOMPARE(j.falsos.programas.urls.size(), 1);
    if (id == QStringLiteral("ID_Oqueéisto?")) {
        QVERIFY(QWhatsThis::inWhatsThisMode());
        QWhatsThis::leaveWhatsThisMode();
    }
    if (id == QLatin1String("ID_SobreoPrograma")) {
        QVERIFY(sobreAberto);
        QCOMPARE(j.status(1), QStringLiteral("Dados sobre o programa"));
    }
    QCOMPARE(j.mensagens(), QStringList{});
    if (modulo) {
        QVERIFY(!j.janela->isVisible());
        QCOMPARE(j.falsos.programas.iniciados.size(), 1);
        QVERIFY(j.falsos.programas.iniciados[0].first.contains(comum::ExecutavelDoModulo(modulo)));
        QCOMPARE(comum::programa().ModuloEscolhido, 0);
    } else {
        QVERIFY(j.janela->isVisible());
    }
}

// A click on the report list keeps the choice; an entry of code 0 leaves the tree as it was.
void TstContasJanela::listaRelatorios() {
    teste::JanelaContas j([](comum::BancoDados& b) {
        b.executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (5, 'Anual'), (6, 'Mensal')");
    });
    contas::Contas& c = *j.janela;
    QVERIFY(j.clica("ID_Relatorios"));
    QCOMPARE(c.Lista()->count(), 2);
    c.Lista()->setCurrentRow(1);
    QCOMPARE(c.IndiceRelatorioEscolhido, 1);
    QCOMPARE(c.NomeRelatorioEscolhido, QStringLiteral("Mensal"));
    QCOMPARE(c.CodigoRelatorioEscolhido, 6);
    const int nos = c.Arvore()->topLevelItemCount();

    auto* zero = new QListWidgetItem(QStringLiteral("Sem código"), c.Lista());
    zero->setData(Qt::UserRole, 0);
    c.Lista()->setCurrentItem(zero);
    QCOMPARE(c.IndiceRelatorioEscolhido, 2);
    QCOMPARE(c.CodigoRelatorioEscolhido, 0);
    QCOMPARE(c.Arvore()->topLevelItemCount(), nos);

    // A click on the entry already chosen raises the click again, once.
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.IndiceRelatorioEscolhido = -1;
    c.CodigoRelatorioEscolhido = -1;
    QTest::mouseClick(c.Lista()->viewport(), Qt::LeftButton, {}, c.Lista()->visualItemRect(zero).center());
    QCOMPARE(c.IndiceRelatorioEscolhido, 2);
    QCOMPARE(c.CodigoRelatorioEscolhido, 0);
    // A click on another entry chooses it.
    QTest::mouseClick(c.Lista()->viewport(), Qt::LeftButton, {},
                      c.Lista()->visualItemRect(c.Lista()->item(0)).center());
    QCOMPARE(c.IndiceRelatorioEscolhido, 0);
    QCOMPARE(c.NomeRelatorioEscolhido, QStringLiteral("Anual"));
}

// The three views, the search dialog and the report editor as the user sees them at 1024 x 768,
// into /tmp for a look.
void TstContasJanela::telas() {
    teste::JanelaContas j([](comum::BancoDados& b) {
        PoeItens(b);
        b.executa("INSERT INTO Relatorios (CodigoRelatorio, NomeRelatorio) VALUES (1, 'Propaganda anual')");
    });
    j.janela->resize(1024, 768);
    j.janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
    const QList<QPair<const char*, const char*>> visoes = {{"ID_Item", "/tmp/contas_itens.png"},
                                                           {"ID_Grupo", "/tmp/contas_grupos.png"},
                                                           {"ID_Relatorios", "/tmp/contas_relatorios.png"}};
    for (const auto& [visao, arquivo] : visoes) {
        if (!j.menu().Estado(QString::fromUtf8(visao))) QVERIFY2(j.clica(visao), visao);
        QApplication::processEvents();
        const QPixmap p = j.janela->grab();
        QVERIFY(!p.isNull());
        p.save(QString::fromUtf8(arquivo));
        // The panel shown lies inside the window's free area.
        const QRect painel = j.janela->PainelVisivel()->geometry();
        QVERIFY2(j.janela->centralWidget()->rect().contains(painel), visao);
    }
    // The dialogs, each grabbed open and then left without a change.
    const auto tira = [](const char* arquivo) {
        teste::QuandoModal([arquivo](QWidget* w) {
            QVERIFY(w);
            QApplication::processEvents();
            w->grab().save(QString::fromUtf8(arquivo));
            static_cast<QDialog*>(w)->reject();
        });
    };
    tira("/tmp/contas_editor.png");
    QVERIFY(j.clica("ID_Incluir"));
    QVERIFY(j.clica("ID_Item"));
    tira("/tmp/contas_procura.png");
    QVERIFY(j.clica("ID_Filtrar"));
    // An item being inserted: the editing band, the pickers open, no browse row.
    QVERIFY(j.clica("ID_Incluir"));
    QApplication::processEvents();
    j.janela->grab().save(QStringLiteral("/tmp/contas_inserindo.png"));
    QVERIFY(j.clica("ID_Cancelar"));
}

QTEST_MAIN(TstContasJanela)
#include "tst_contas_janela.moc"
