// The instalment tab of the payables window: due dates proposed month by month off the weekend,
// the bank, next cheque and remaining value offered, the completeness codes, new/alter/cancel/delete
// with indexes never given twice, the account's last cheque raised only when higher, the new-bank
// dialog for an account not listed, and the tab as the user sees it.
#include "core/BancoDados.h"
#include "core/Documento.h"
#include "core/Pagtos.h"
#include "core/VB.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "testing/Queda.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/EditorLinhas.h"
#include "ui/FormBank.h"
#include "ui/ListaLinhas.h"
#include "ui/PainelPagtos.h"
#include "ui/Tela.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace comum;
using pagar::LinhaPagto;
using pagar::PainelPagtos;

namespace {

const QString Conta = QStringLiteral("Conta Movimento");

// The tab in a window with a status bar, on a fresh database, the document being entered.
struct Aba {
    teste::InstalaFalsos falsos;
    teste::PastaDadosTeste dados;
    BancoDados& banco;
    pagar::Tela tela;
    QString dataDocumento = QStringLiteral("04-03-2009");
    Moeda total;
    QMainWindow janela;
    BarraStatus* status = new BarraStatus(&janela);
    PainelPagtos* painel = nullptr;

    Aba() : banco(dados.usaNoPrograma()), tela(banco) {
        tela.EstaInserindo = true;
        tela.DataDocumento = [this] { return dataDocumento; };
        tela.ValorTotal = [this] { return total; };
        painel = new PainelPagtos(tela, &janela);
        janela.setCentralWidget(painel);
        janela.setStatusBar(status);
        painel->Habilita(true);
    }

    // An account in the database and in the bank list; a null counter is left empty.
    void conta(const QString& descricao, const QVariant& NumUltimoCheque) {
        banco.executa(
            QStringLiteral("INSERT INTO BancosContas (NomeBanco, Descricao, NumUltimoCheque) VALUES (?, ?, ?)"),
            {QStringLiteral("Banco"), descricao, NumUltimoCheque});
        painel->ComboBanco()->Adiciona(descricao);
    }
    QString ultimoCheque(const QString& descricao = Conta) {
        return banco.valor(QStringLiteral("SELECT NumUltimoCheque FROM BancosContas WHERE Descricao = ?"), {descricao})
            .toString();
    }

    // A stored document's instalments shown, in the order given.
    void mostra(const QList<LinhaPagto>& linhas) {
        tela.doc.PagtosAtuais.Limpa();
        for (LinhaPagto l : linhas) {
            l.Indice = tela.doc.PagtosAtuais.ProximoIndice();
            tela.doc.PagtosAtuais.Adiciona(l);
        }
        tela.doc.PagtosLidos = tela.doc.PagtosAtuais;
        painel->Mostra();
    }

    // "Novo Lancto": the due date entered (the proposals run), then the fields typed over.
    void novo() {
        painel->Clique(0);
        Q_EMIT painel->TextoV(0)->ganhouFoco();
    }
    void preenche(const QString& vencimento, const QString& valor, const QString& conta = {},
                  const QString& cheque = {}, const QString& pagamento = {}) {
        painel->TextoV(0)->DefineTexto(vencimento);
        painel->TextoV(1)->DefineTexto(pagamento);
        painel->ComboBanco()->DefineTexto(conta);
        painel->TextoV(3)->DefineTexto(cheque);
        painel->VrPagto()->DefineTexto(valor);
    }
    void grava(const QString& vencimento, const QString& valor, const QString& conta = {}, const QString& cheque = {}) {
        novo();
        preenche(vencimento, valor, conta, cheque);
        painel->Clique(0);
    }
    int linhaDoIndice(int indice) const { return painel->Lista()->Procura(6, QString::number(indice)); }
    QStringList coluna(int c) const {
        QStringList r;
        for (int i = 0; i < painel->Lista()->ListCount(); ++i)
            r << painel->Lista()->ColList(c, i);
        return r;
    }
};

LinhaPagto Pagto(const QString& vencimento, qint64 reais, const QString& conta = {}, const QString& cheque = {},
                 const QString& pagamento = {}) {
    LinhaPagto l;
    l.DataVencto = vencimento;
    l.DataPagto = pagamento;
    l.ValorPagto = Moeda::deInteiro(reais);
    l.Banco = conta;
    l.NumeroCheque = cheque;
    return l;
}

} // namespace

class TstPagarPagtos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The due date a new instalment is offered: the document date n months on (n the rows already
    // there), a day past the month's end rolling over, moved off the weekend; today when the
    // document date is no date. Entering the field again proposes again over what was typed.
    void vencimentoProposto_data() {
        QTest::addColumn<QString>("dataDocumento");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QString>("esperado");
        const QDate segunda(2009, 8, 31);
        QTest::newRow("primeira no dia do documento") << "04-03-2009" << 0 << segunda << "04-03-2009";
        QTest::newRow("segunda cai num sábado") << "04-03-2009" << 1 << segunda << "06-04-2009";
        QTest::newRow("documento num domingo") << "05-04-2009" << 0 << segunda << "06-04-2009";
        QTest::newRow("31 de janeiro passa de fevereiro") << "31-01-2009" << 1 << segunda << "03-03-2009";
        QTest::newRow("31 de janeiro, ano bissexto") << "31-01-2008" << 1 << segunda << "03-03-2008";
        QTest::newRow("virada do ano") << "15-11-2009" << 2 << segunda << "15-01-2010";
        QTest::newRow("data que não existe: hoje") << "31-02-2009" << 2 << QDate(2009, 8, 29) << "31-08-2009";
        QTest::newRow("documento sem data: hoje") << "" << 0 << QDate(2009, 8, 27) << "27-08-2009";
    }
    void vencimentoProposto() {
        QFETCH(QString, dataDocumento);
        QFETCH(int, linhas);
        QFETCH(QDate, hoje);
        QFETCH(QString, esperado);
        Aba a;
        a.falsos.relogio.momento = QDateTime(hoje, QTime(9, 0));
        a.dataDocumento = dataDocumento;
        QList<LinhaPagto> ls;
        for (int i = 0; i < linhas; ++i)
            ls << Pagto(QStringLiteral("01-01-2009"), 10);
        a.mostra(ls);
        a.novo();
        QCOMPARE(a.painel->TextoV(0)->Texto(), esperado);
        a.painel->TextoV(0)->DefineTexto(QStringLiteral("10-10-2010"));
        Q_EMIT a.painel->TextoV(0)->ganhouFoco();
        QCOMPARE(a.painel->TextoV(0)->Texto(), esperado);
    }

    // What else a new instalment is offered from the last row (by due date) and the document
    // total: the last row's account, the cheque after its number read by its leading digits (or
    // the account's own next cheque, which naming the account brings), and what is left to pay.
    void bancoChequeEValor_data() {
        QTest::addColumn<QStringList>("linhas"); // "due date;account;cheque;value"
        QTest::addColumn<QVariant>("contador");  // the account's NumUltimoCheque
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("valor"); // "" for an empty value field
        const QVariant vazio = QString();
        QTest::newRow("cheque com zeros à esquerda")
            << QStringList{"04-03-2009;Conta Movimento;012;400"} << vazio << false << Conta << "13"
            << "500";
        QTest::newRow("cheque com letras depois do número")
            << QStringList{"04-03-2009;Conta Movimento;12A;400"} << vazio << false << Conta << "13"
            << "500";
        QTest::newRow("cheque que não começa por número")
            << QStringList{"04-03-2009;Conta Movimento;A12;400"} << vazio << false << Conta << ""
            << "500";
        QTest::newRow("conta com último cheque: o dela vale")
            << QStringList{"04-03-2009;Conta Movimento;700;400"} << QVariant("850") << false << Conta << "851"
            << "500";
        QTest::newRow("venda: o mesmo") << QStringList{"04-03-2009;Conta Movimento;700;400"} << QVariant("850") << true
                                        << Conta << "851"
                                        << "500";
        QTest::newRow("última pela data, não pela ordem")
            << QStringList{"04-05-2009;Conta Movimento;31;300", "04-04-2009;;;300"} << vazio << false << Conta << "32"
            << "300";
        QTest::newRow("resta a pagar") << QStringList{"04-03-2009;;;400", "04-04-2009;;;400"} << vazio << false << ""
                                       << ""
                                       << "100";
        QTest::newRow("nada resta") << QStringList{"04-03-2009;;;400", "04-04-2009;;;500"} << vazio << false << ""
                                    << ""
                                    << "";
        QTest::newRow("sem linhas") << QStringList{} << vazio << false << ""
                                    << ""
                                    << "900";
    }
    void bancoChequeEValor() {
        QFETCH(QStringList, linhas);
        QFETCH(QVariant, contador);
        QFETCH(bool, venda);
        QFETCH(QString, banco);
        QFETCH(QString, cheque);
        QFETCH(QString, valor);
        Aba a;
        a.tela.ModoVenda = venda;
        a.total = Moeda::deInteiro(900);
        a.conta(Conta, contador);
        QList<LinhaPagto> ls;
        for (const QString& l : linhas) {
            const QStringList c = l.split(QLatin1Char(';'));
            ls << Pagto(c[0], c[3].toLongLong(), c[1], c[2]);
        }
        a.mostra(ls);
        a.novo();
        QCOMPARE(a.painel->ComboBanco()->Texto(), banco);
        QCOMPARE(a.painel->TextoV(3)->Texto(), cheque);
        if (valor.isEmpty())
            QVERIFY(a.painel->VrPagto()->EstaVazio());
        else
            QCOMPARE(a.painel->VrPagto()->ValorMoeda(), MoedaBR(valor));
    }

    // Entering the cheque field of a purchase with an account named and no cheque offers the
    // account's next one; nothing for a sale, an empty counter or an account not registered.
    void chequeDaConta_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QVariant>("contador");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("compra") << false << Conta << QVariant("850") << "851";
        QTest::newRow("zeros à esquerda") << false << Conta << QVariant("0012") << "0013";
        QTest::newRow("letra e maiúsculas à parte") << false << "CONTA MOVIMENTO" << QVariant("77B") << "78";
        QTest::newRow("contador vazio") << false << Conta << QVariant(QString()) << "";
        QTest::newRow("conta não cadastrada") << false << "Conta Sumida" << QVariant("850") << "";
        QTest::newRow("venda") << true << Conta << QVariant("850") << "";
    }
    void chequeDaConta() {
        QFETCH(bool, venda);
        QFETCH(QString, conta);
        QFETCH(QVariant, contador);
        QFETCH(QString, esperado);
        Aba a;
        a.tela.ModoVenda = venda;
        a.conta(Conta, contador);
        a.painel->Clique(0);
        a.painel->ComboBanco()->DefineTexto(conta);
        a.painel->TextoV(3)->DefineTexto(QString());
        Q_EMIT a.painel->TextoV(3)->ganhouFoco();
        QCOMPARE(a.painel->TextoV(3)->Texto(), esperado);
    }

    // Naming an account while the document is edited puts its next cheque in the field, over
    // what was there; while the document is only viewed nothing is looked up.
    void contaNomeadaTrocaCheque() {
        Aba a;
        a.conta(Conta, QStringLiteral("850"));
        a.painel->Clique(0);
        a.painel->TextoV(3)->DefineTexto(QStringLiteral("999"));
        a.painel->ComboBanco()->DefineTexto(Conta);
        QCOMPARE(a.painel->TextoV(3)->Texto(), QStringLiteral("851"));
        a.painel->Clique(1);
        a.tela.EstaInserindo = false;
        a.mostra({Pagto(QStringLiteral("04-03-2009"), 10, Conta, QStringLiteral("12"))});
        a.painel->ComboBanco()->DefineTexto(QString());
        a.painel->ComboBanco()->DefineTexto(Conta);
        QCOMPARE(a.painel->TextoV(3)->Texto(), QStringLiteral("12"));
    }

    // PodeGravarPagto and PodeGravarLancto over the fields, and what "Gravar Lancto" does with
    // them: only a missing due date or value keeps the line open; a date that is no date too.
    void codigos_data() {
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("pagto");
        QTest::addColumn<int>("lancto");
        QTest::addColumn<QString>("recusa"); // title of the message refusing the line, "" stored
        const QString v = QStringLiteral("04-03-2009");
        const QString falta = QStringLiteral("Gravar ou Cancelar");
        QTest::newRow("nada") << ""
                              << ""
                              << ""
                              << ""
                              << "" << 0 << 0 << falta;
        QTest::newRow("vencimento em branco") << "  "
                                              << ""
                                              << ""
                                              << ""
                                              << "10" << 0 << 0 << falta;
        QTest::newRow("só vencimento") << v << ""
                                       << ""
                                       << ""
                                       << "" << 2 << 1 << falta;
        QTest::newRow("vencimento e valor") << v << ""
                                            << ""
                                            << ""
                                            << "10" << 1 << 1 << "";
        QTest::newRow("pago sem banco") << v << v << ""
                                        << ""
                                        << "10" << 3 << -1 << "";
        QTest::newRow("banco sem cheque") << v << "" << Conta << ""
                                          << "10" << 1 << 3 << "";
        QTest::newRow("cheque sem banco") << v << ""
                                          << ""
                                          << "12"
                                          << "10" << 1 << 4 << "";
        QTest::newRow("cheque e banco sem valor") << v << "" << Conta << "12"
                                                  << "" << 2 << 2 << falta;
        QTest::newRow("completo") << v << v << Conta << "12"
                                  << "10" << -1 << -1 << "";
        QTest::newRow("vencimento não é data") << "31-02-2009"
                                               << ""
                                               << ""
                                               << ""
                                               << "10" << 1 << 0 << "Data inválida";
        QTest::newRow("pagamento não é data") << v << "ontem"
                                              << ""
                                              << ""
                                              << "10" << 3 << -1 << "Data inválida";
    }
    void codigos() {
        QFETCH(QString, vencimento);
        QFETCH(QString, pagamento);
        QFETCH(QString, conta);
        QFETCH(QString, cheque);
        QFETCH(QString, valor);
        QFETCH(int, pagto);
        QFETCH(int, lancto);
        QFETCH(QString, recusa);
        Aba a;
        a.painel->Clique(0);
        a.preenche(vencimento, valor, conta, cheque, pagamento);
        QCOMPARE(a.painel->campos().PodeGravarPagto(), pagto);
        QCOMPARE(a.painel->PodeGravarLancto(), lancto);
        a.painel->Clique(0);
        if (recusa.isEmpty()) {
            QVERIFY(!a.painel->LinhaAberta());
            QCOMPARE(a.painel->Lista()->ListCount(), 1);
            QCOMPARE(a.tela.doc.PagtosAtuais.UBound(), 1);
            QCOMPARE(a.tela.doc.PagtosAtuais[1].DataPagto, pagamento);
            QCOMPARE(a.tela.doc.PagtosAtuais[1].NumeroCheque, cheque);
        } else {
            QVERIFY(a.painel->LinhaAberta());
            QCOMPARE(a.falsos.mensagens.ultima().titulo, recusa);
            // The common date message names what was typed.
            if (recusa == QStringLiteral("Data inválida"))
                QCOMPARE(a.falsos.mensagens.ultima().texto,
                         QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd-mm-aaaa.")
                             .arg(lancto == 0 ? vencimento : pagamento));
            QCOMPARE(a.painel->Lista()->ListCount(), 0);
            QCOMPARE(a.tela.doc.PagtosAtuais.UBound(), 0);
            QCOMPARE(a.painel->TextoV(0)->Texto(), vencimento); // nothing typed is lost
        }
    }

    // New, alter, cancel and delete: each new line takes the index after the highest, a deleted
    // one keeps its element at value 0 (never given again), the rows stay sorted by due date.
    void comandos() {
        Aba a;
        pagar::LinhasPagto& p = a.tela.doc.PagtosAtuais;
        QCOMPARE(a.painel->BotaoLista(0)->text(), QStringLiteral("Novo Lancto"));
        a.grava(QStringLiteral("04-03-2009"), QStringLiteral("400"));
        a.grava(QStringLiteral("06-04-2009"), QStringLiteral("300"), Conta, QStringLiteral("15"));
        QCOMPARE(p.UBound(), 2);
        QCOMPARE(p[2].Banco, Conta);
        QCOMPARE(p[2].ValorPagto, Moeda::deInteiro(300));

        // Delete the first: asked, its element kept at 0, the remaining row shown.
        a.falsos.mensagens.respostas.enqueue(vb::Yes);
        a.painel->Lista()->DefineListIndex(a.linhaDoIndice(1));
        a.painel->Clique(2);
        QCOMPARE(a.falsos.mensagens.ultima().texto, QStringLiteral("Deseja excluir o lançamento de 04-03-2009?"));
        QCOMPARE(a.falsos.mensagens.ultima().titulo, QStringLiteral("Exclusão"));
        QCOMPARE(p.UBound(), 2);
        QVERIFY(p[1].ValorPagto.zero());
        QCOMPARE(a.coluna(6), QStringList{"2"});
        QCOMPARE(a.painel->TextoV(0)->Texto(), QStringLiteral("06-04-2009"));

        // A new line earlier than the rest: index 3, sorted first and selected.
        a.grava(QStringLiteral("01-02-2009"), QStringLiteral("100"));
        QCOMPARE(p.UBound(), 3);
        QCOMPARE(a.coluna(6), (QStringList{"3", "2"}));
        QCOMPARE(a.painel->Lista()->ListIndex(), 0);

        // Alter the line of index 2 (now the second row) and move it before the other.
        a.painel->Lista()->DefineListIndex(a.linhaDoIndice(2));
        a.painel->Clique(1);
        QCOMPARE(a.painel->BotaoLista(0)->text(), QStringLiteral("Gravar Lancto"));
        QCOMPARE(a.painel->BotaoLista(1)->text(), QStringLiteral("Cancelar"));
        QVERIFY(a.painel->BotaoLista(2)->isHidden());
        QVERIFY(a.painel->Lista()->SomenteLeitura());
        QCOMPARE(a.painel->TextoV(3)->Texto(), QStringLiteral("15"));
        QCOMPARE(a.painel->VrPagto()->ValorMoeda(), Moeda::deInteiro(300));
        a.painel->TextoV(0)->DefineTexto(QStringLiteral("20-01-2009"));
        a.painel->VrPagto()->DefineTexto(QStringLiteral("350,5"));
        a.painel->Clique(0);
        QCOMPARE(p.UBound(), 3);
        QCOMPARE(p[2].DataVencto, QStringLiteral("20-01-2009"));
        QCOMPARE(p[2].ValorPagto, Moeda::deCentavos(35050));
        QCOMPARE(p[2].Indice, 2);
        QCOMPARE(a.coluna(6), (QStringList{"2", "3"}));
        QCOMPARE(a.painel->Lista()->ListIndex(), 0);
        QVERIFY(!a.painel->Lista()->SomenteLeitura());

        // Cancel an alteration: the record stays, the row opened is shown again.
        a.painel->Lista()->DefineListIndex(a.linhaDoIndice(3));
        a.painel->Clique(1);
        a.painel->VrPagto()->DefineTexto(QStringLiteral("1"));
        a.painel->Clique(1);
        QCOMPARE(p[3].ValorPagto, Moeda::deInteiro(100));
        QCOMPARE(a.painel->VrPagto()->ValorMoeda(), Moeda::deInteiro(100));
        QCOMPARE(a.painel->BotaoLista(0)->text(), QStringLiteral("Novo Lancto"));
        QVERIFY(!a.painel->BotaoLista(2)->isHidden());

        // A delete answered No changes nothing; deleting every row empties the fields.
        a.falsos.mensagens.respostas.enqueue(vb::No);
        a.painel->Clique(2);
        QCOMPARE(a.painel->Lista()->ListCount(), 2);
        for (int i = 0; i < 2; ++i) {
            a.falsos.mensagens.respostas.enqueue(vb::Yes);
            a.painel->Lista()->DefineListIndex(0);
            a.painel->Clique(2);
        }
        QCOMPARE(a.painel->Lista()->ListCount(), 0);
        QVERIFY(p.Vivas().isEmpty());
        QCOMPARE(p.UBound(), 3);
        QCOMPARE(a.painel->TextoV(0)->Texto(), QString());
        QVERIFY(a.painel->VrPagto()->EstaVazio());

        // The next line still takes a new index.
        a.grava(QStringLiteral("04-03-2009"), QStringLiteral("400"));
        QCOMPARE(a.coluna(6), QStringList{"4"});

        // The save's VerificaSequelas drops an open line: nothing stored, the tab idle and free.
        a.novo();
        a.preenche(QStringLiteral("05-05-2009"), QStringLiteral("7"));
        QVERIFY(a.painel->LinhaAberta());
        a.painel->FechaLinha();
        QVERIFY(!a.painel->LinhaAberta());
        QCOMPARE(a.painel->BotaoLista(0)->text(), QStringLiteral("Novo Lancto"));
        QVERIFY(!a.painel->Lista()->SomenteLeitura());
        QCOMPARE(p.UBound(), 4);
        QCOMPARE(a.painel->Lista()->ListCount(), 1);

        // Viewing the document: the line buttons are out of reach.
        a.painel->Habilita(false);
        QVERIFY(!a.painel->BotaoLista(0)->isEnabled());
        QVERIFY(!a.painel->ComboBanco()->isEnabled());
    }

    // A stored document's instalments: sorted by due date, the row chosen before shown again,
    // and the payment date's calendar opening on the due date of the line last read.
    void mostraEDataDePagamento() {
        Aba a;
        a.mostra({Pagto(QStringLiteral("10-05-2009"), 30), Pagto(QStringLiteral("10-03-2009"), 10, Conta, "5"),
                  Pagto(QStringLiteral("10-04-2009"), 20, {}, {}, QStringLiteral("12-04-2009"))});
        QCOMPARE(a.coluna(0), (QStringList{"10-03-2009", "10-04-2009", "10-05-2009"}));
        QCOMPARE(a.coluna(6), (QStringList{"2", "3", "1"}));
        QCOMPARE(a.painel->TextoV(0)->Texto(), QStringLiteral("10-03-2009"));
        QCOMPARE(a.painel->ComboBanco()->Texto(), Conta);

        Q_EMIT a.painel->Lista()->escolheu(2);
        QCOMPARE(a.painel->PagtoAtual(), 2);
        QCOMPARE(a.painel->TextoV(0)->Texto(), QStringLiteral("10-05-2009"));
        a.painel->Mostra();
        QCOMPARE(a.painel->TextoV(0)->Texto(), QStringLiteral("10-05-2009"));
        QCOMPARE(a.painel->Lista()->ListIndex(), 2);

        // A new line: the calendar opens on the last instalment loaded (the stored order's last).
        a.painel->Clique(0);
        Q_EMIT a.painel->TextoV(1)->abrindoLista();
        QCOMPARE(a.painel->TextoV(1)->Texto(), QStringLiteral("10-04-2009"));
        a.painel->Clique(1);
        // Altering a line: on that line's due date; a payment date already typed stays.
        a.painel->Lista()->DefineListIndex(0);
        a.painel->Clique(1);
        Q_EMIT a.painel->TextoV(1)->abrindoLista();
        QCOMPARE(a.painel->TextoV(1)->Texto(), QStringLiteral("10-03-2009"));
        a.painel->TextoV(1)->DefineTexto(QStringLiteral("15-03-2009"));
        Q_EMIT a.painel->TextoV(1)->abrindoLista();
        QCOMPARE(a.painel->TextoV(1)->Texto(), QStringLiteral("15-03-2009"));

        // A document with none: the fields emptied.
        a.painel->Clique(1);
        a.mostra({});
        QCOMPARE(a.painel->Lista()->ListCount(), 0);
        QCOMPARE(a.painel->TextoV(0)->Texto(), QString());
    }

    // The value warning: entering the value field with nothing left to pay.
    void avisoSomaSupera() {
        Aba a;
        a.total = Moeda::deInteiro(100);
        a.mostra({Pagto(QStringLiteral("04-03-2009"), 100)});
        a.novo();
        QVERIFY(a.painel->VrPagto()->EstaVazio());
        Q_EMIT a.painel->VrPagto()->ganhouFoco();
        QCOMPARE(a.falsos.mensagens.ultima().titulo, QStringLiteral("Soma supera Valor Total"));
        QCOMPARE(a.falsos.mensagens.ultima().icone(), int(vb::Exclamation));
        // The warning changes nothing: a value above the rest is stored as typed.
        a.painel->VrPagto()->DefineTexto(QStringLiteral("30"));
        a.painel->Clique(0);
        QCOMPARE(a.tela.doc.PagtosAtuais[2].ValorPagto, Moeda::deInteiro(30));
    }

    // "Gravar Lancto" of a purchase instalment with an account and a cheque raises the account's
    // last cheque at once, and only when the number is higher; a sale writes none.
    void ultimoCheque_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("mais alto") << false << Conta << "700"
                                   << "850"
                                   << "850";
        QTest::newRow("mais antigo não volta") << false << Conta << "850"
                                               << "700"
                                               << "850";
        QTest::newRow("zeros à esquerda ficam") << false << Conta << "9"
                                                << "012"
                                                << "012";
        QTest::newRow("letras depois do número") << false << Conta << "9"
                                                 << "15A"
                                                 << "15";
        QTest::newRow("só letras") << false << Conta << "9"
                                   << "ABC"
                                   << "9";
        QTest::newRow("maiúsculas à parte") << false << "conta movimento"
                                            << "700"
                                            << "701"
                                            << "701";
        QTest::newRow("venda") << true << Conta << "700"
                               << "850"
                               << "700";
    }
    void ultimoCheque() {
        QFETCH(bool, venda);
        QFETCH(QString, conta);
        QFETCH(QString, contador);
        QFETCH(QString, cheque);
        QFETCH(QString, esperado);
        Aba a;
        a.tela.ModoVenda = venda;
        a.conta(Conta, contador);
        a.conta(QStringLiteral("Outra Conta"), QStringLiteral("5"));
        a.grava(QStringLiteral("04-03-2009"), QStringLiteral("10"), conta, cheque);
        QCOMPARE(a.tela.doc.PagtosAtuais.UBound(), 1);
        QCOMPARE(a.ultimoCheque(), esperado);
        QCOMPARE(a.ultimoCheque(QStringLiteral("Outra Conta")), QStringLiteral("5"));
    }

    // The raise is a command of its own: a crash anywhere leaves the counter as before or after.
    void ultimoChequeNaQueda() {
        const auto r = teste::VerificaQueda(
            [](BancoDados& b) {
                b.executa("INSERT INTO BancosContas (Descricao, NumUltimoCheque) VALUES ('Conta Movimento', '700')");
            },
            [](BancoDados& b) { pagar::GravandoUltimoCheque(b, false, QStringLiteral("Conta Movimento"), "850"); },
            {QStringLiteral("BancosContas")});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs storing cheques of one account at once: the counter ends at the highest number any
    // of them stored; a read-then-write outside one transaction would let a lower one win.
    void ultimoChequeDoisEscritores() {
        teste::DoisEscritores escritores([](BancoDados& b, const teste::Execucao& e) {
            pagar::GravandoUltimoCheque(b, false, QStringLiteral("Conta Movimento"),
                                        QString::number(1000 + 2 * e.vez + e.escritor));
        });
        teste::PastaDadosTeste dados;
        dados.abre()->executa(
            "INSERT INTO BancosContas (Descricao, NumUltimoCheque) VALUES ('Conta Movimento', '1000')");
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<teste::Execucao>& execucoes) {
                int maior = 1000;
                for (const teste::Execucao& e : execucoes)
                    if (e.ok) maior = std::max(maior, 1000 + 2 * e.vez + e.escritor);
                const QString guardado = b.valor("SELECT NumUltimoCheque FROM BancosContas").toString();
                return guardado == QString::number(maior)
                           ? QString()
                           : QStringLiteral("último cheque %1, o maior gravado foi %2").arg(guardado).arg(maior);
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // An account typed but not listed opens the new-bank dialog above the status bar; the account
    // it registers is listed and named, and its first cheque offered. Cancelled, the field is
    // emptied; an account registered on another PC meanwhile is taken without the dialog.
    void bancoDesconhecido() {
        Aba a;
        a.janela.resize(900, 560);
        a.janela.show();
        a.janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&a.janela));
        a.painel->Clique(0);
        // The account typed, then the user moves on to another field.
        const auto digitaConta = [&a](const QString& texto) {
            a.painel->ComboBanco()->editor()->setFocus(Qt::TabFocusReason);
            a.painel->ComboBanco()->DefineTexto(texto);
            a.painel->TextoV(2)->editor()->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        };

        QString titulo;
        bool acimaDoStatus = false;
        teste::QuandoModal([&](QWidget* w) {
            auto* f = qobject_cast<FormBank*>(w);
            QVERIFY(f);
            titulo = f->windowTitle();
            const int topoStatus = a.status->mapToGlobal(QPoint(0, 0)).y();
            acimaDoStatus = f->frameGeometry().bottom() < topoStatus &&
                            f->frameGeometry().center().x() > a.janela.frameGeometry().center().x();
            QCOMPARE(f->TextoL(1)->Texto(), QStringLiteral("Banco do Povo"));
            f->TextoL(0)->DefineTexto(QStringLiteral("777"));
            f->TextoL(1)->DefineTexto(QStringLiteral("Banco do Povo"));
            f->TextoL(2)->DefineTexto(QStringLiteral("Povo - Conta 1 "));
            f->Confirma();
        });
        digitaConta(QStringLiteral("Banco do Povo"));
        QCOMPARE(titulo, QStringLiteral("Duvavoza de Bancos"));
        QVERIFY(acimaDoStatus);
        QCOMPARE(a.painel->ComboBanco()->Texto(), QStringLiteral("Povo - Conta 1"));
        QVERIFY(a.painel->ComboBanco()->Procura(QStringLiteral("Povo - Conta 1")) > 0);
        QCOMPARE(a.ultimoCheque(QStringLiteral("Povo - Conta 1")), QStringLiteral("0"));
        QCOMPARE(a.painel->TextoV(3)->Texto(), QStringLiteral("1"));
        // Listed now: leaving the field again opens nothing.
        bool abriu = false;
        teste::QuandoModal(
            [&abriu](QWidget* w) {
                abriu = w != nullptr;
                if (w) w->close();
            },
            5);
        digitaConta(QStringLiteral("Povo - Conta 1"));
        QTest::qWait(20);
        QVERIFY(!abriu);

        // Cancelled: nothing registered, the field emptied.
        teste::QuandoModal([](QWidget* w) {
            if (auto* f = qobject_cast<FormBank*>(w)) f->Cancela();
        });
        digitaConta(QStringLiteral("Banco Nenhum"));
        QCOMPARE(a.painel->ComboBanco()->Texto(), QString());
        QCOMPARE(a.banco.valor("SELECT count(*) FROM BancosContas").toInt(), 1);

        // Registered on another PC: taken as stored, and listed.
        a.banco.executa("INSERT INTO BancosContas (Descricao, NumUltimoCheque) VALUES ('Caixa Obra', '41')");
        abriu = false;
        teste::QuandoModal(
            [&abriu](QWidget* w) {
                abriu = w != nullptr;
                if (w) w->close();
            },
            5);
        digitaConta(QStringLiteral("caixa obra "));
        QTest::qWait(20);
        QVERIFY(!abriu);
        QCOMPARE(a.painel->ComboBanco()->Texto(), QStringLiteral("Caixa Obra"));
        QVERIFY(a.painel->ComboBanco()->Procura(QStringLiteral("Caixa Obra")) > 0);
        QCOMPARE(a.painel->TextoV(3)->Texto(), QStringLiteral("42"));
    }

    // The tab as the user sees it, in the room the window gives it: every field, caption and
    // button whole and apart. The picture goes to /tmp for a look.
    void telaDaAba() {
        Aba a;
        a.conta(Conta, QStringLiteral("850"));
        a.mostra({Pagto(QStringLiteral("04-03-2009"), 400, Conta, "851", QStringLiteral("04-03-2009")),
                  Pagto(QStringLiteral("06-04-2009"), 250), Pagto(QStringLiteral("04-05-2009"), 250)});
        a.janela.resize(586, 250); // the room the window's first tab leaves below the header
        a.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.janela));
        a.painel->Clique(1);
        QCoreApplication::processEvents();
        const QImage imagem = a.painel->grab().toImage();
        imagem.save(QStringLiteral("/tmp/pagar_pagtos.png"));

        const QRect area = a.painel->rect();
        QList<QWidget*> controles = {a.painel->Lista(), a.painel->ComboBanco(), a.painel->VrPagto()};
        for (int i = 0; i < 4; ++i)
            controles << a.painel->TextoV(i);
        for (int i = 0; i < 3; ++i)
            if (!a.painel->BotaoLista(i)->isHidden()) controles << a.painel->BotaoLista(i);
        for (QLabel* r : a.painel->findChildren<QLabel*>())
            if (r->isVisible() && !r->text().isEmpty()) controles << r;
        QList<QRect> lugares;
        for (QWidget* w : controles) {
            const QRect r(w->mapTo(a.painel, QPoint(0, 0)), w->size());
            QVERIFY2(area.contains(r), qPrintable(w->objectName() + QStringLiteral(" fora da aba")));
            QVERIFY2(w->width() >= w->minimumSizeHint().width() || qobject_cast<ListaLinhas*>(w),
                     qPrintable(w->objectName() + QStringLiteral(" cortado")));
            for (const QRect& outro : lugares)
                QVERIFY2(!r.intersects(outro), qPrintable(w->objectName() + QStringLiteral(" sobreposto")));
            lugares << r;
        }
        for (int i = 0; i < 2; ++i)
            QVERIFY(a.painel->BotaoLista(i)->width() >=
                    a.painel->BotaoLista(i)->fontMetrics().horizontalAdvance(a.painel->BotaoLista(i)->text()));
        // Each field shows its whole text.
        QList<QLineEdit*> textos = {a.painel->ComboBanco()->editor(), a.painel->VrPagto()};
        for (int i = 0; i < 4; ++i)
            textos << a.painel->TextoV(i)->editor();
        for (QLineEdit* e : textos)
            QVERIFY2(e->width() >= e->fontMetrics().horizontalAdvance(e->text()) + 8,
                     qPrintable(e->objectName() + e->parentWidget()->objectName() + QStringLiteral(": texto cortado")));
    }
};

QTEST_MAIN(TstPagarPagtos)
#include "tst_pagar_pagtos.moc"
