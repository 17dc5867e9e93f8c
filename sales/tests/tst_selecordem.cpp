// The orders dialog of a sale over a loaded sales window: the list of each kind with and without
// "Nova Ordem", the buttons and their refusals, deletes with the free stock given back, archive
// months, the remembered row and the order a reprint prints, closing, a cancelled choice taking no
// number, and a clerk's road from "Nova Ordem" through the choice, the issued order, its reprint
// and its delete. Modal windows are worked by a script that answers each as it comes up.
#include "core/EmissaoOrdem.h"
#include "reports/Documento.h"
#include "reports/RelOEexistente.h"
#include "reports/RelOFestoque.h"
#include "reports/RelOFexistente.h"
#include "reports/RelOrdemEntrega.h"
#include "reports/RelOrdemFabrica.h"
#include "reports/RelVendaProduto.h"
#include "tst_vendform_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/EmitindoOrdem.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/ListaLinhas.h"
#include "ui/RelatoriosRezove.h"
#include "ui/SelecEntregas.h"
#include "ui/SelecFabricar.h"
#include "ui/SelecOrdem.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QPushButton>

using teste::JanelaVendas;
using vendas::SelecOrdem;

namespace {

// Answers the modal windows that come up while a command runs: each choice dialog and preview as
// its handler says (by default: the choice cancelled with its close box, the preview closed), and
// records what it met.
class Roteiro : public QObject {
public:
    std::function<void(vendas::SelecFabricar*)> fabricar = [](vendas::SelecFabricar* d) { d->close(); };
    std::function<void(vendas::SelecEntregas*)> entregas = [](vendas::SelecEntregas* d) { d->close(); };
    QStringList vistos;            // class of each window met, in order
    QList<QStringList> documentos; // each preview's first page
    QStringList titulos;           // each preview's caption

    Roteiro() {
        relogio_.setInterval(5);
        connect(&relogio_, &QTimer::timeout, this, [this] { confere(); });
        relogio_.start();
    }

private:
    void confere() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* f = qobject_cast<vendas::SelecFabricar*>(w)) {
            vistos << QStringLiteral("SelecFabricar");
            fabricar(f);
        } else if (auto* e = qobject_cast<vendas::SelecEntregas*>(w)) {
            vistos << QStringLiteral("SelecEntregas");
            entregas(e);
        } else if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
            vistos << QStringLiteral("Visualiza");
            titulos << v->windowTitle();
            const comum::Documento* d = v->Visual()->documento();
            documentos << (d && d->paginas() > 0 ? d->textos(0) : QStringList());
            v->reject();
        }
    }
    QTimer relogio_;
};

// The order shown in the window after "Pedidos", with 10 Viga (101, 10 free), 4 Pilar (102) and the
// input Ferro (11) 5 bought.
struct Base {
    JanelaVendas j;
    qint64 venda = 0;
    Base() {
        if (!j.clica("ID_Pedidos")) qFatal("sem pedidos");
        venda = j.janela->CodigoAtual;
        j.banco.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Peso, Composto, "
                        "Fisico, Reservado, Disponivel, SemDono) VALUES (101, 'Viga V-10', 1, 1, 100, -1, 20, 10, 10, "
                        "10), (102, 'Pilar P-20', 1, 1, 50, -1, 0, 0, 0, 0)");
        j.banco.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue) VALUES "
                        "(?, -1, 101, 10, 0), (?, -1, 102, 4, 0), (?, 0, 11, 5, 0)",
                        {venda, venda, venda});
    }
    // A fabrication order of the sale with (product, to make, from stock) lines; returns NumOrdem.
    qint64 Fabricacao(const QString& numero, const QDate& data, const QList<std::array<double, 3>>& linhas) {
        j.banco.executa("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) "
                        "VALUES (?, ?, ?, 0)",
                        {venda, numero, data});
        const qint64 n = j.banco.ultimoCodigo();
        for (const auto& l : linhas)
            j.banco.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, QdeFalta) "
                            "VALUES (?, ?, ?, ?, ?)",
                            {n, qint64(l[0]), l[1], l[2], l[1]});
        return n;
    }
    void Entrega(const QString& numero, const QDate& data, qint64 produto, double quantidade) {
        j.banco.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, DataEntrega, "
                        "DataEmissao, QdeEntregue, Entregue) VALUES (?, ?, -1, ?, ?, ?, ?, 0)",
                        {venda, produto, numero, data, data, quantidade});
    }
    // Two fabrication orders planning everything but the input: FAA0001 (Viga 6 + 2, Pilar 4) and
    // FAA0003 (Viga 1 + 1).
    void DuasFabricacoes() {
        Fabricacao("FAA0001", QDate(2009, 8, 1), {{101, 6, 2}, {102, 4, 0}});
        Fabricacao("FAA0003", QDate(2009, 8, 20), {{101, 1, 1}});
    }
    SelecOrdem& dialogo(int tipo) {
        j.janela->TipoOrdem = tipo;
        SelecOrdem& d = SelecOrdem::Unica(*j.janela);
        d.Ativando();
        return d;
    }
    QString contador(const char* coluna) const {
        return j.banco.valor(QStringLiteral("SELECT %1 FROM DadosEmpresa").arg(QLatin1String(coluna))).toString();
    }
    int contaOrdens() const {
        return j.banco.valor("SELECT COUNT(*) FROM VendaOrdemFabrica").toInt() +
               j.banco.valor("SELECT COUNT(*) FROM VendaEntregas").toInt();
    }
    double semDono(qint64 produto) const {
        return j.banco.valor("SELECT SemDono FROM Produtos WHERE CodigoProduto = ?", {produto}).toDouble();
    }
};

QStringList Linhas(const SelecOrdem& d) {
    QStringList l;
    for (int i = 0; i < d.ListaEscolha()->ListCount(); ++i)
        l << d.ListaEscolha()->List(i);
    return l;
}

// The row selected, -1 for none.
int Escolhida(const SelecOrdem& d) {
    const int i = d.ListaEscolha()->ListIndex();
    return d.ListaEscolha()->Selected(i) ? i : -1;
}

// The user picks row i.
void Escolhe(SelecOrdem& d, int i) {
    d.ListaEscolha()->DefineListIndex(i);
    Q_EMIT d.ListaEscolha()->escolheu(i);
}

// A message box as the real one behaves towards the dialog under it: it takes the focus while it
// shows and gives it back when it closes. Stops after a few, should boxes keep coming.
class CaixaQueTomaOFoco : public comum::teste::MensagensFalsas {
public:
    explicit CaixaQueTomaOFoco(QWidget* sob) : sob_(sob) {}
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        const int r = MensagensFalsas::MsgBox(texto, estilo, titulo);
        if (mostradas.size() < 5) {
            QEvent sai(QEvent::WindowDeactivate), volta(QEvent::WindowActivate);
            QCoreApplication::sendEvent(sob_, &sai);
            QCoreApplication::sendEvent(sob_, &volta);
        }
        return r;
    }

private:
    QWidget* sob_;
};

// Lets the event loop run so a window opened by mistake would be met.
void Espera() {
    QTest::qWait(30);
}

} // namespace

class TstSelecOrdem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The caption and list of each kind, "Nova Ordem" (today) only while something is left, the first
    // row selected and, for fabrication, its order made the chosen one.
    void lista_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("linhas");
        const QString fab = QStringLiteral("Ordem de Fabricação"), ent = QStringLiteral("Ordem de Entrega");
        QTest::newRow("fabricação: o insumo em aberto oferece nova ordem")
            << 1 << 0 << fab << QStringList{"FAA0001\t01-08-2009", "FAA0003\t20-08-2009", "Nova Ordem\t31-08-2009"};
        QTest::newRow("fabricação: tudo planejado")
            << 1 << 1 << fab << QStringList{"FAA0001\t01-08-2009", "FAA0003\t20-08-2009"};
        QTest::newRow("entrega: o insumo não conta") << 2 << 0 << ent << QStringList{"EAA0001\t05-08-2009"};
        QTest::newRow("entrega: produto em aberto")
            << 2 << 2 << ent << QStringList{"EAA0001\t05-08-2009", "Nova Ordem\t31-08-2009"};
        QTest::newRow("fabricação: nada feito, nada a fazer") << 1 << 3 << fab << QStringList();
    }
    void lista() {
        QFETCH(int, tipo);
        QFETCH(int, caso);
        QFETCH(QString, titulo);
        QFETCH(QStringList, linhas);
        Base t;
        if (caso != 3) t.DuasFabricacoes();
        t.Entrega("EAA0001", QDate(2009, 8, 5), 101, 10);
        t.Entrega("EAA0001", QDate(2009, 8, 6), 102, caso == 2 ? 3 : 4);
        if (caso == 1) t.j.banco.executa("UPDATE VendaProdutos SET QdeComprada = 0 WHERE CodigoProduto = 11");
        if (caso == 3) t.j.banco.executa("DELETE FROM VendaProdutos");
        t.j.janela->NumOrdemEscolhida = 77;
        SelecOrdem& d = t.dialogo(tipo);
        QCOMPARE(&SelecOrdem::Unica(*t.j.janela), &d);
        QCOMPARE(d.windowTitle(), titulo);
        QCOMPARE(Linhas(d), linhas);
        const bool nova = !linhas.isEmpty() && linhas.last().startsWith("Nova Ordem");
        QCOMPARE(d.BotaoEscolha(0)->isEnabled(), nova);
        QVERIFY(d.BotaoEscolha(1)->isEnabled() && d.BotaoEscolha(2)->isEnabled() && d.BotaoEscolha(3)->isEnabled());
        QCOMPARE(d.BotaoEscolha(0)->text(), QStringLiteral("Nova Ordem"));
        QCOMPARE(d.BotaoEscolha(1)->text(), QStringLiteral("Ordem Existente "));
        QCOMPARE(d.BotaoEscolha(2)->text(), QStringLiteral("Excluir Ordem"));
        QCOMPARE(d.BotaoEscolha(3)->text(), QStringLiteral("Voltar"));
        QCOMPARE(Escolhida(d), linhas.isEmpty() ? -1 : 0);
        const qint64 primeira =
            t.j.banco.valor("SELECT NumOrdem FROM VendaOrdemFabrica WHERE NumeroDocto = 'FAA0001'").toLongLong();
        QCOMPARE(t.j.janela->NumOrdemEscolhida, tipo == 1 && caso != 3 ? primeira : qint64(77));

        // On an empty list the order buttons do nothing at all.
        if (linhas.isEmpty()) {
            Roteiro r;
            d.BotaoEscolha_Click(1);
            d.BotaoEscolha_Click(2);
            Espera();
            QVERIFY(t.j.mensagens().isEmpty());
            QVERIFY(r.vistos.isEmpty());
        }
    }

    // "Ordem Existente " and "Excluir Ordem" on the "Nova Ordem" row name the kind and do nothing.
    void linhaNova_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("botao");
        QTest::newRow("reimprimir fabricação") << 1 << 1;
        QTest::newRow("excluir fabricação") << 1 << 2;
        QTest::newRow("reimprimir entrega") << 2 << 1;
        QTest::newRow("excluir entrega") << 2 << 2;
    }
    void linhaNova() {
        QFETCH(int, tipo);
        QFETCH(int, botao);
        Base t;
        t.DuasFabricacoes();
        t.Entrega("EAA0001", QDate(2009, 8, 5), 101, 1);
        SelecOrdem& d = t.dialogo(tipo);
        Escolhe(d, d.ListaEscolha()->ListCount() - 1);
        const int antes = t.contaOrdens();
        Roteiro r;
        d.BotaoEscolha_Click(botao);
        Espera();
        const QString nome = tipo == 1 ? QStringLiteral("Ordem de Fabricação") : QStringLiteral("Ordem de Entrega");
        QCOMPARE(t.j.mensagens(), QStringList{"Selecione uma " + nome + " existente"});
        QCOMPARE(t.j.falsos.mensagens.ultima().titulo, nome + " não existente");
        QCOMPARE(t.j.falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        QVERIFY(r.vistos.isEmpty());
        QCOMPARE(t.contaOrdens(), antes);
        QCOMPARE(d.LinhaLembrada(), 0);
    }

    // A delete asks first; a Yes deletes (free stock back for fabrication), a refusal is shown after
    // it, a No keeps everything; the list is rebuilt on the remembered row.
    void exclusao_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("produzido");
        QTest::addColumn<QStringList>("linhas"); // afterwards
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<double>("semDono");
        const QString nova = QStringLiteral("Nova Ordem\t31-08-2009");
        QTest::newRow("fabricação excluída: a seguinte fica escolhida")
            << 1 << 0 << int(comum::vb::Yes) << false << QStringList{"FAA0003\t20-08-2009", nova} << "" << 10.0;
        QTest::newRow("fabricação com produção")
            << 1 << 0 << int(comum::vb::Yes) << true << QStringList{"FAA0001\t01-08-2009", "FAA0003\t20-08-2009", nova}
            << "O produto Viga V-10 está sendo produzido,\rou já foi produzido. Não pode excluir esta ordem!" << 10.0;
        QTest::newRow("fabricação: resposta não")
            << 1 << 1 << int(comum::vb::No) << false << QStringList{"FAA0001\t01-08-2009", "FAA0003\t20-08-2009", nova}
            << "" << 10.0;
        QTest::newRow("entrega excluída")
            << 2 << 1 << int(comum::vb::Yes) << false << QStringList{"EAA0001\t05-08-2009", nova} << "" << 10.0;
        QTest::newRow("entrega já realizada")
            << 2 << 0 << int(comum::vb::Yes) << true << QStringList{"EAA0001\t05-08-2009", "EAA0002\t07-08-2009", nova}
            << "O produto Viga V-10\rtem entrega já realizada\rPrimeiro estorne a entrega" << 10.0;
    }
    void exclusao() {
        QFETCH(int, tipo);
        QFETCH(int, linha);
        QFETCH(int, resposta);
        QFETCH(bool, produzido);
        QFETCH(QStringList, linhas);
        QFETCH(QString, recusa);
        QFETCH(double, semDono);
        Base t;
        t.DuasFabricacoes();
        t.Entrega("EAA0001", QDate(2009, 8, 5), 101, 1);
        t.Entrega("EAA0002", QDate(2009, 8, 7), 102, 1);
        if (produzido) {
            t.j.banco.executa("INSERT INTO VendaVedididu (NumeroDocto, CodigoProduto) VALUES ('FAA0001', 101)");
            t.j.banco.executa("UPDATE VendaProdutos SET QdeEntregue = 1 WHERE CodigoProduto = 101");
        }
        SelecOrdem& d = t.dialogo(tipo);
        Escolhe(d, linha);
        const QString numero = d.ListaEscolha()->ColList(0, linha);
        t.j.falsos.mensagens.respostas.enqueue(resposta);
        d.BotaoEscolha_Click(2);

        const QString nome = tipo == 1 ? QStringLiteral("Ordem de Fabricação") : QStringLiteral("Ordem de Entrega");
        QStringList esperadas{"Deseja excluir esta " + nome + "?"};
        if (!recusa.isEmpty()) esperadas << recusa;
        QCOMPARE(t.j.mensagens(), esperadas);
        const auto& pergunta = t.j.falsos.mensagens.mostradas.first();
        QCOMPARE(pergunta.titulo, "Excluir " + nome);
        QCOMPARE(pergunta.botoes(), int(comum::vb::YesNo));
        QCOMPARE(pergunta.icone(), int(comum::vb::Information));
        QCOMPARE(Linhas(d), linhas);
        QCOMPARE(t.semDono(101), semDono);
        if (resposta == comum::vb::Yes) {
            QCOMPARE(t.j.janela->NumeroOrdem, numero);
            QCOMPARE(d.LinhaLembrada(), linha);
            QCOMPARE(Escolhida(d), linha);
        } else {
            QCOMPARE(d.LinhaLembrada(), 0);
        }
        // The selected fabrication row's order is the chosen one, also after a rebuild.
        if (tipo == 1)
            QCOMPARE(t.j.janela->NumOrdemEscolhida,
                     t.j.banco
                         .valor("SELECT NumOrdem FROM VendaOrdemFabrica WHERE NumeroDocto = ?",
                                {d.ListaEscolha()->ColList(0, Escolhida(d))})
                         .toLongLong());
    }

    // With archive months loaded no order is issued or deleted (a double click on "Nova Ordem"
    // neither); reprints stay.
    void arquivoMorto() {
        Base t;
        t.DuasFabricacoes();
        t.j.janela->MortoCarregado = true;
        SelecOrdem& d = t.dialogo(1);
        QCOMPARE(Linhas(d).size(), 3);
        QVERIFY(!d.BotaoEscolha(0)->isEnabled());
        QVERIFY(d.BotaoEscolha(1)->isEnabled());
        QVERIFY(!d.BotaoEscolha(2)->isEnabled());
        const int antes = t.contaOrdens();
        Roteiro r;
        Escolhe(d, 2);
        Q_EMIT d.ListaEscolha()->duploClique(2);
        d.BotaoEscolha_Click(0);
        d.BotaoEscolha_Click(2);
        Espera();
        QVERIFY(r.vistos.isEmpty());
        QVERIFY(t.j.mensagens().isEmpty());
        QCOMPARE(t.contaOrdens(), antes);
        QCOMPARE(t.contador("UltimaOrdemFabricacao"), QStringLiteral("FAA0000"));
        Escolhe(d, 1);
        Q_EMIT d.ListaEscolha()->duploClique(1);
        QCOMPARE(r.vistos, QStringList{"Visualiza"});
    }

    // A reprint prints the order whose row is selected: its number and its own lines; an order
    // another PC deleted meanwhile prints no other order's lines. The row stays selected afterwards.
    void reimpressao() {
        Base t;
        t.DuasFabricacoes();
        SelecOrdem& d = t.dialogo(1);
        Roteiro r;
        Escolhe(d, 1);
        d.BotaoEscolha_Click(1);
        QCOMPARE(r.vistos, QStringList{"Visualiza"});
        QCOMPARE(r.titulos.value(0), QStringLiteral("Ordem de Fabricação"));
        const QStringList textos = r.documentos.value(0);
        QVERIFY2(textos.contains("FAA-0003") && textos.contains("20-08-2009") && textos.contains("Viga V-10") &&
                     !textos.contains("Pilar P-20"),
                 qPrintable(textos.join(" | ")));
        QCOMPARE(t.j.janela->NumeroOrdem, QStringLiteral("FAA0003"));
        QCOMPARE(t.j.janela->Resposta, 1);
        QCOMPARE(d.LinhaLembrada(), 1);
        QCOMPARE(Escolhida(d), 1);

        // FAA0001 deleted elsewhere while still listed; its row chosen after FAA0003's.
        t.j.banco.executa("DELETE FROM VendaFabricar WHERE NumOrdem IN (SELECT NumOrdem FROM VendaOrdemFabrica "
                          "WHERE NumeroDocto = 'FAA0001')");
        t.j.banco.executa("DELETE FROM VendaOrdemFabrica WHERE NumeroDocto = 'FAA0001'");
        Escolhe(d, 0);
        d.BotaoEscolha_Click(1);
        QCOMPARE(r.vistos.size(), 2);
        const QStringList outra = r.documentos.value(1);
        QVERIFY2(outra.contains("FAA-0001") && !outra.contains("Viga V-10"), qPrintable(outra.join(" | ")));
        // The list was rebuilt on return: the deleted order is gone.
        QCOMPARE(Linhas(d).value(0), QStringLiteral("FAA0003\t20-08-2009"));

        // A double click on an order reprints it.
        Q_EMIT d.ListaEscolha()->duploClique(0);
        QCOMPARE(r.vistos.size(), 3);
        QVERIFY(r.documentos.value(2).contains("FAA-0003"));
    }

    // "Voltar" and the close box hide the dialog with Resposta 2; the next showing rebuilds it.
    void fechar_data() {
        QTest::addColumn<bool>("caixa");
        QTest::newRow("Voltar") << false;
        QTest::newRow("caixa de fechar") << true;
    }
    void fechar() {
        QFETCH(bool, caixa);
        Base t;
        t.DuasFabricacoes();
        t.j.janela->TipoOrdem = 1;
        QStringList vistas;
        teste::QuandoModal([&](QWidget* w) {
            auto* d = qobject_cast<SelecOrdem*>(w);
            if (!d) return;
            vistas << Linhas(*d).join(",");
            if (caixa)
                d->close();
            else
                d->BotaoEscolha(3)->click();
        });
        vendas::MostraSelecOrdem(*t.j.janela);
        SelecOrdem& d = SelecOrdem::Unica(*t.j.janela);
        QVERIFY(!d.isVisible());
        QCOMPARE(t.j.janela->Resposta, 2);
        // Another PC issued an order meanwhile: the next showing lists it.
        t.Fabricacao("FAA0005", QDate(2009, 8, 30), {{11, 5, 0}});
        teste::QuandoModal([&](QWidget* w) {
            if (auto* s = qobject_cast<SelecOrdem*>(w)) {
                vistas << Linhas(*s).join(",");
                s->reject();
            }
        });
        vendas::MostraSelecOrdem(*t.j.janela);
        QCOMPARE(vistas.size(), 2);
        QCOMPARE(vistas.at(1), QStringLiteral("FAA0001\t01-08-2009,FAA0003\t20-08-2009,FAA0005\t30-08-2009"));
    }

    // Coming back from another window rebuilds the list; the focus the dialog's own message boxes
    // take does not (the button rebuilds it itself).
    void reativada() {
        Base t;
        t.DuasFabricacoes();
        SelecOrdem& d = t.dialogo(1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        t.Fabricacao("FAA0005", QDate(2009, 8, 30), {{11, 5, 0}});
        QEvent sai(QEvent::WindowDeactivate), volta(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&d, &sai);
        QCoreApplication::sendEvent(&d, &volta);
        QCOMPARE(Linhas(d).value(2), QStringLiteral("FAA0005\t30-08-2009"));
        QCOMPARE(Linhas(d).size(), 3);
        d.hide();
    }

    // A rebuild that fails shows its error once: the box taking the focus and giving it back is no
    // return from another window, so it does not rebuild (and fail) again.
    void falhaAoReativar() {
        Base t;
        t.DuasFabricacoes();
        SelecOrdem& d = t.dialogo(1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        CaixaQueTomaOFoco caixa(&d);
        comum::Servicos antes = comum::servicos();
        comum::Servicos s = antes;
        s.mensagens = &caixa;
        comum::instalaServicos(s);
        t.j.banco.executa("ALTER TABLE VendaOrdemFabrica RENAME TO OutraTabela");
        QEvent sai(QEvent::WindowDeactivate), volta(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&d, &sai);
        QCoreApplication::sendEvent(&d, &volta);
        comum::instalaServicos(antes);
        t.j.banco.executa("ALTER TABLE OutraTabela RENAME TO VendaOrdemFabrica");
        QCOMPARE(caixa.mostradas.size(), 1);
        QCOMPARE(caixa.ultima().titulo, QStringLiteral("Tratamento de Erros"));
        d.hide();
    }

    // A choice cancelled (its button or its close box) takes no number and writes nothing, even with
    // a confirmation left over from another dialog; Resposta 2 does nothing at all.
    void cancelada_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("caixa");
        QTest::newRow("fabricação, Cancelar") << 1 << false;
        QTest::newRow("fabricação, caixa de fechar") << 1 << true;
        QTest::newRow("entrega, Cancelar") << 2 << false;
        QTest::newRow("entrega, caixa de fechar") << 2 << true;
    }
    void cancelada() {
        QFETCH(int, tipo);
        QFETCH(bool, caixa);
        Base t;
        SelecOrdem& d = t.dialogo(tipo);
        QCOMPARE(Linhas(d), QStringList{"Nova Ordem\t31-08-2009"});
        Roteiro r;
        auto fecha = [caixa](vendas::DialogoEscolha* e) {
            QVERIFY(e->Tabela()->MaxRows() > 0);
            e->BotaoEscolha_Click(2); // all ticked, then left
            if (caixa)
                e->close();
            else
                e->BotaoEscolha(1)->click();
        };
        r.fabricar = fecha;
        r.entregas = fecha;
        t.j.janela->Confirmado = true;
        d.BotaoEscolha_Click(0);
        Espera();
        QCOMPARE(r.vistos, QStringList{tipo == 1 ? "SelecFabricar" : "SelecEntregas"});
        QVERIFY(!t.j.janela->Confirmado);
        QCOMPARE(t.j.janela->Resposta, 0);
        QCOMPARE(t.contador("UltimaOrdemFabricacao"), QStringLiteral("FAA0000"));
        QCOMPARE(t.contador("UltimaOrdemEntrega"), QStringLiteral("EAA0000"));
        QCOMPARE(t.contaOrdens(), 0);
        QCOMPARE(Linhas(d), QStringList{"Nova Ordem\t31-08-2009"});

        t.j.janela->Resposta = 2;
        vendas::EmitindoOrdem(*t.j.janela);
        Espera();
        QCOMPARE(r.vistos.size(), 1);
        QVERIFY(t.j.mensagens().isEmpty());
    }

    // A clerk's road: "Nova Ordem", everything chosen, the order issued in the preview; the list
    // shows it selected and chosen; its reprint; its delete giving the free stock back. Then the
    // same for a delivery order.
    void percurso() {
        Base t;
        SelecOrdem& d = t.dialogo(1);
        Roteiro r;
        r.fabricar = [](vendas::SelecFabricar* e) {
            e->BotaoEscolha_Click(2); // "Selecionar todos"
            e->BotaoEscolha_Click(0);
        };
        d.BotaoEscolha_Click(0);
        QCOMPARE(r.vistos, (QStringList{"SelecFabricar", "Visualiza"}));
        const QString cliente = t.j.janela->TextoC(2)->Texto();
        QVERIFY(!cliente.isEmpty());
        QVERIFY2(r.documentos.value(0).contains("FAA-0001") && r.documentos.value(0).contains(cliente),
                 qPrintable(r.documentos.value(0).join(" | ")));
        QCOMPARE(t.contador("UltimaOrdemFabricacao"), QStringLiteral("FAA0001"));
        const qint64 n =
            t.j.banco.valor("SELECT NumOrdem FROM VendaOrdemFabrica WHERE NumeroDocto = 'FAA0001'").toLongLong();
        QVERIFY(n > 0);
        const double tirado = t.j.banco
                                  .valor("SELECT SUM(QdeReservar) FROM VendaFabricar WHERE NumOrdem = ? "
                                         "AND CodigoProduto = 101",
                                         {n})
                                  .toDouble();
        // Served from stock or not, the order's quantities are its sale's by the reservation: the
        // free stock is not lowered a second time.
        QVERIFY(tirado >= 0);
        QCOMPARE(t.semDono(101), 10.0);
        // The new order sits where "Nova Ordem" was, selected and chosen. The open input still
        // offers a new order, though the choice lists products only.
        QCOMPARE(Linhas(d), (QStringList{"FAA0001\t31-08-2009", "Nova Ordem\t31-08-2009"}));
        QCOMPARE(Escolhida(d), 0);
        QCOMPARE(t.j.janela->NumOrdemEscolhida, n);

        d.BotaoEscolha_Click(1);
        QCOMPARE(r.vistos.size(), 3);
        QVERIFY(r.documentos.value(1).contains("FAA-0001") && r.documentos.value(1).contains("Viga V-10"));
        QCOMPARE(t.contador("UltimaOrdemFabricacao"), QStringLiteral("FAA0001"));

        t.j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        d.BotaoEscolha_Click(2);
        QCOMPARE(Linhas(d), QStringList{"Nova Ordem\t31-08-2009"});
        QCOMPARE(t.semDono(101), 10.0);
        QCOMPARE(t.contaOrdens(), 0);

        // Delivery: the same road.
        SelecOrdem& e = t.dialogo(2);
        r.entregas = [](vendas::SelecEntregas* s) {
            s->BotaoEscolha_Click(2);
            s->BotaoEscolha_Click(0);
        };
        e.BotaoEscolha_Click(0);
        QCOMPARE(r.vistos.mid(3), (QStringList{"SelecEntregas", "Visualiza"}));
        QCOMPARE(t.contador("UltimaOrdemEntrega"), QStringLiteral("EAA0001"));
        QCOMPARE(Linhas(e), QStringList{"EAA0001\t31-08-2009"});
        e.BotaoEscolha_Click(1);
        QCOMPARE(r.titulos.last(), QStringLiteral("Ordem de Entrega"));
        QVERIFY(r.documentos.last().contains("EAA-0001"));
        t.j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
        e.BotaoEscolha_Click(2);
        QCOMPARE(Linhas(e), QStringList{"Nova Ordem\t31-08-2009"});
        QCOMPARE(t.contaOrdens(), 0);
    }

    // The same road from the sales window's own commands, through the windows the program really
    // opens: the command sets the kind and shows the dialog; in it a new order is chosen and issued,
    // listed, reprinted and deleted; "Voltar" hands the window back with Resposta 2.
    void doMenuDaJanela_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::newRow("do Pedido") << "ID_OF_Pedido" << 1 << "FAA0001";
        QTest::newRow("Ordem de Entrega") << "ID_OrdemEntrega" << 2 << "EAA0001";
    }
    void doMenuDaJanela() {
        QFETCH(QString, comando);
        QFETCH(int, tipo);
        QFETCH(QString, numero);
        Base t;
        t.j.janela->DefineJanelas(std::make_unique<vendas::Janelas>());
        const QString nome = tipo == 1 ? QStringLiteral("Ordem de Fabricação") : QStringLiteral("Ordem de Entrega");
        const QString exibido = numero.left(3) + '-' + numero.mid(3);
        Roteiro r;
        const auto tudo = [](vendas::DialogoEscolha* e) {
            e->grab().save(QStringLiteral("/tmp/%1.png").arg(e->objectName()));
            e->BotaoEscolha_Click(2);
            e->BotaoEscolha_Click(0);
        };
        r.fabricar = tudo;
        r.entregas = tudo;
        QStringList titulos, antes, depois;
        double tirado = -1;
        teste::QuandoModal([&](QWidget* w) {
            auto* d = qobject_cast<SelecOrdem*>(w);
            if (!d) return;
            titulos << d->windowTitle();
            antes = Linhas(*d);
            d->BotaoEscolha(0)->click();
            depois = Linhas(*d);
            tirado = t.semDono(101);
            d->BotaoEscolha(1)->click();
            t.j.falsos.mensagens.respostas.enqueue(comum::vb::Yes);
            d->BotaoEscolha(2)->click();
            d->BotaoEscolha(3)->click();
        });
        QVERIFY(t.j.clica(comando));
        QCOMPARE(t.j.janela->TipoOrdem, tipo);
        QCOMPARE(titulos, QStringList{nome});
        QCOMPARE(antes, QStringList{"Nova Ordem\t31-08-2009"});
        QCOMPARE(r.vistos, (QStringList{tipo == 1 ? "SelecFabricar" : "SelecEntregas", "Visualiza", "Visualiza"}));
        QCOMPARE(r.titulos, (QStringList{nome, nome}));
        for (const QStringList& doc : r.documentos)
            QVERIFY2(doc.contains(exibido) && doc.contains("Viga V-10"), qPrintable(doc.join(" | ")));
        QCOMPARE(depois.value(0), numero + QStringLiteral("\t31-08-2009"));
        // Selecting everything takes nothing from free stock; the delivery order moves none.
        QCOMPARE(tirado, 10.0);
        QCOMPARE(t.contador(tipo == 1 ? "UltimaOrdemFabricacao" : "UltimaOrdemEntrega"), numero);
        QCOMPARE(t.j.mensagens(), QStringList{"Deseja excluir esta " + nome + "?"});
        QCOMPARE(t.contaOrdens(), 0);
        QCOMPARE(t.j.janela->Resposta, 2);
        QVERIFY(!SelecOrdem::Unica(*t.j.janela).isVisible());
    }

    // The program's report list: each number's design, 5 only with the stand-alone order to print.
    void relatorios_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("avulsa");
        QTest::addColumn<QString>("classe");
        QTest::newRow("1") << 1 << false << "vendas::RelOrdemFabrica";
        QTest::newRow("2") << 2 << false << "vendas::RelOFexistente";
        QTest::newRow("3") << 3 << false << "vendas::RelOrdemEntrega";
        QTest::newRow("4") << 4 << false << "vendas::RelOEexistente";
        QTest::newRow("5 sem ordem avulsa") << 5 << false << "";
        QTest::newRow("5") << 5 << true << "vendas::RelOFestoque";
        QTest::newRow("6") << 6 << false << "vendas::RelVendaProduto";
        QTest::newRow("7") << 7 << false << "";
    }
    void relatorios() {
        QFETCH(int, numero);
        QFETCH(bool, avulsa);
        QFETCH(QString, classe);
        Base t;
        comum::programa().PeriodoInicial = QStringLiteral("01-08-2009");
        comum::programa().PeriodoFinal = QStringLiteral("31-08-2009");
        vendas::FonteOFestoque fonte;
        if (avulsa) fonte = [] { return vendas::OrdemAvulsaImpressa{"FAA0009", "31-08-2009", {}}; };
        const std::unique_ptr<comum::Relatorio> r = vendas::RelatoriosRezove(*t.j.janela, fonte)(numero);
        const comum::Relatorio* p = r.get();
        const QString feito = !p                                                ? QString()
                              : dynamic_cast<const vendas::RelOrdemFabrica*>(p) ? "vendas::RelOrdemFabrica"
                              : dynamic_cast<const vendas::RelOFexistente*>(p)  ? "vendas::RelOFexistente"
                              : dynamic_cast<const vendas::RelOrdemEntrega*>(p) ? "vendas::RelOrdemEntrega"
                              : dynamic_cast<const vendas::RelOEexistente*>(p)  ? "vendas::RelOEexistente"
                              : dynamic_cast<const vendas::RelOFestoque*>(p)    ? "vendas::RelOFestoque"
                              : dynamic_cast<const vendas::RelVendaProduto*>(p) ? "vendas::RelVendaProduto"
                                                                                : "outra";
        QCOMPARE(feito, classe);
    }

    // The dialog as the user sees it.
    void aparencia() {
        Base t;
        t.DuasFabricacoes();
        SelecOrdem& d = t.dialogo(1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.grab().save(QStringLiteral("/tmp/selecordem.png"));
        const QRect lista = d.ListaEscolha()->geometry();
        for (int i = 0; i < 4; ++i) {
            const QRect b = d.BotaoEscolha(i)->geometry();
            QVERIFY(!b.intersects(lista));
            QVERIFY(d.rect().contains(b));
            QVERIFY(d.BotaoEscolha(i)->sizeHint().width() <= b.width());
        }
        d.hide();
    }
};

QTEST_MAIN(TstSelecOrdem)
#include "tst_selecordem.moc"
