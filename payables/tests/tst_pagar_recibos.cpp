// Receipts of an instalment: the next number of the series in each mode; the receipt text on a table
// of payers and instalments (identification parts, masks, integral or "3/5" sentence, duplicate
// part, line break of each mode, words with the company's names); the customer check and its
// fall-backs; the dialog's proposals, rebuild and hand-over; the two printed copies of each design;
// and the number reserved only when printed, once per receipt, made again when another PC took it,
// under the crash harness and with two writers that never share a number.
#include "core/BancoDados.h"
#include "core/Extenso.h"
#include "core/Recibos.h"
#include "core/Transacao.h"
#include "reports/Recibo.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "testing/Queda.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/Recibos.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QtTest>

using namespace comum;
using namespace pagar;

namespace {

// The order matters: singular and plural of the unit, then singular and plural of the cent.
// 1.500,00 reads "Mil e Quinhentos Reais" because the second entry is the plural.
comum::NomesMoeda Nomes() {
    return {QStringLiteral("Real"), QStringLiteral("Reais"), QStringLiteral("Centavo"), QStringLiteral("Centavos")};
}

// Customers (Tipo 0) and suppliers (Tipo 1) share the table Clientes, so a test can store the same
// name on both sides. The code returned is that of the insert just made on this connection, so no
// other insert may come between the two statements.
qint64 Pessoa(BancoDados& b, int tipo, const QString& nome, bool fisica, const QVariant& cgc, const QVariant& ie) {
    b.executa("INSERT INTO Clientes (Tipo, Nome, PessoaFisica, CGC, IE) VALUES (?, ?, ?, ?, ?)",
              {tipo, nome, fisica, cgc, ie});
    return b.ultimoCodigo();
}

// An UPDATE without WHERE adds no row, so it counts on DadosEmpresa already having one. Cep and
// Fax are given as empty masks on purpose: documentos() checks that the receipt prints neither.
void Empresa(BancoDados& b) {
    b.executa("UPDATE DadosEmpresa SET Nome = ?, Endereco = ?, Bairro = ?, Cep = ?, Cidade = ?, Estado = ?, "
              "Telefone = ?, Fax = ?, IE = ?, CGC = ?",
              {"Pré-Moldados Aurora Ltda", "Rua das Formas, 10", "Centro", "__.___-___", "São Paulo", "SP",
               "(011) 55 5555-1234", "(0__) __ ____-____", "111.222.333", "12.345.678/0001-90"});
}

// Builds what the instalment window hands to the dialog. atual counts from zero, so total 5 with
// atual 2 is the instalment printed as "3/5". Just the code of the chosen mode is filled; the
// other keeps its default.
OrigemRecibo Origem(bool venda, qint64 codigo, const QString& nome, int total = 1, int atual = 0) {
    OrigemRecibo o;
    o.ModoVenda = venda;
    o.TotalParcelas = total;
    o.ParcelaAtual = atual;
    // Cells go by position: dialogo() finds the first as the proposed payment date, the third as
    // the duplicate's number and the last as the amount.
    o.Celulas = {"10-08-2009", "", "DP-77", "Banco do Brasil", "000123", "1.500,00"};
    o.Bancos = {"Itaú", "Banco do Brasil"};
    // The blanks around the number are deliberate: the sentence must come out as "pedido PAA0042,"
    // with none of them.
    o.NumeroDocumento = " PAA0042 ";
    o.Historico = "Vigas e Lajes";
    o.NomePessoa = nome;
    (venda ? o.CodigoCliente : o.CodigoFornecedor) = codigo;
    return o;
}

// Leaves out bank, cheque and receipt number. The number must then come from the series' counter,
// and documentos() adds bank and cheque itself where it wants the cheque box marked.
DadosRecibo Dados() {
    DadosRecibo d;
    d.DataPagto = "31-08-2009";
    d.ValorPagto = "1.500,00";
    d.TextoRecibo = "Recebemos de alguém";
    return d;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data", so a pair must be renamed together. Tests that need a database open their own data
// folder, so none depends on the rows or counters another one left.
class TstRecibos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A number is the mode's letter, two series letters and four digits. The digits carry into the
    // last letter and that one into the letter before it: RAA9999 gives RAB0000, RAZ9999 gives
    // RBA0000.
    void proximoRecibo_data() {
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("digitos") << "RAA0041" << true << "RAA0042";
        QTest::newRow("segunda letra") << "RAA9999" << true << "RAB0000";
        QTest::newRow("primeira letra") << "RAZ9999" << true << "RBA0000";
        // The mode's letter never takes a carry, so the series starts over after 26 x 26 x 10000 =
        // 6,760,000 numbers.
        QTest::newRow("volta ao inicio") << "RZZ9999" << true << "RAA0000";
        QTest::newRow("compra") << "DAA0007" << false << "DAA0008";
        // The first letter follows the mode asked for, while the rest is counted on from the
        // number given.
        QTest::newRow("letra do modo, nao do numero") << "DAA0007" << true << "RAA0008";
        // A counter ending in 0000 means nothing was printed yet, so the first receipt is 0001.
        QTest::newRow("banco em branco, venda") << "RAA0000" << true << "RAA0001";
        QTest::newRow("banco em branco, compra") << "DAA0000" << false << "DAA0001";
    }
    void proximoRecibo() {
        QFETCH(QString, ultimo);
        QFETCH(bool, venda);
        QFETCH(QString, esperado);
        QCOMPARE(ProximoRecibo(ultimo, venda), esperado);
    }

    // A part that is not empty ends in ", " because the receipt text sets it straight between the
    // payer's name and "a importância". With nothing to show it must be wholly empty, or a stray
    // comma would print.
    void identificacao_data() {
        QTest::addColumn<bool>("fisica");
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<QString>("ie");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("fisica com os dois") << true << "123.456.789-00"
                                            << "12.345.678-9"
                                            << "CPF 123.456.789-00 e RG nº 12.345.678-9, ";
        QTest::newRow("fisica so CPF") << true << "123.456.789-00"
                                       << ""
                                       << "CPF 123.456.789-00, ";
        QTest::newRow("fisica mascara vazia") << true << "___.___.___-__"
                                              << ""
                                              << "";
        // A mask counts as blank when it is the empty one of the person's own kind. The company's
        // empty mask on a natural person is therefore taken as a value and printed.
        QTest::newRow("fisica com mascara da juridica") << true << "__.___.___/____-__"
                                                        << ""
                                                        << "CPF __.___.___/____-__, ";
        QTest::newRow("juridica com os dois") << false << "12.345.678/0001-90"
                                              << "111"
                                              << "CNPJ 12.345.678/0001-90 e Inscr. Est. nº 111, ";
        // With the CNPJ blank, the joining " e " goes too.
        QTest::newRow("juridica so inscricao") << false << "__.___.___/____-__"
                                               << "111"
                                               << "Inscr. Est. nº 111, ";
    }
    void identificacao() {
        QFETCH(bool, fisica);
        QFETCH(QString, cgc);
        QFETCH(QString, ie);
        QFETCH(QString, esperado);
        QCOMPARE(IdentificacaoRecibo(fisica, cgc, ie), esperado);
    }

    void texto_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("duplicata");
        QTest::addColumn<QString>("esperado");
        // Shared start of the four rows. The line break after it is left to each row, since it
        // depends on the mode: "\r" for a sale, "\r\n" for a purchase.
        const QString inicio =
            "Recebemos de Ana D'Ávila, CPF 1, a importância de R$ 1.500,00 (Mil e Quinhentos Reais).";
        QTest::newRow("venda integral") << true << 1 << 1 << "DP-77"
                                        << inicio + "\rCorresponde ao pagamento integral do pedido PAA0042, duplicata "
                                                    "número DP-77, referente a vigas e lajes";
        // An empty duplicate drops its whole part, comma included, rather than leaving "duplicata
        // número" with nothing after it.
        QTest::newRow("venda parcela 3/5 sem duplicata")
            << true << 5 << 3 << ""
            << inicio + "\rCorresponde ao pagamento da parcela 3/5 do pedido PAA0042, referente a vigas e lajes";
        QTest::newRow("compra integral") << false << 1 << 1 << ""
                                         << inicio + "\r\nCorresponde ao pagamento integral do referente ao N.F. ou "
                                                     "documento número PAA0042, referente a vigas e lajes";
        QTest::newRow("compra parcela") << false << 2 << 2 << "X"
                                        << inicio + "\r\nCorresponde ao pagamento da parcela 2/2 referente a N.F. ou "
                                                    "documento número PAA0042, duplicata número X, referente a vigas e "
                                                    "lajes";
    }
    void texto() {
        QFETCH(bool, venda);
        QFETCH(int, total);
        QFETCH(int, posicao);
        QFETCH(QString, duplicata);
        QFETCH(QString, esperado);
        // The identification brings its own closing ", ", as IdentificacaoRecibo returns it.
        const PagadorRecibo p{"Ana D'Ávila", "CPF 1, "};
        // posicao counts from one here, unlike ParcelaAtual in the dialog's input. The sentence is
        // built first and then passed in, and TextoDoRecibo adds payer, amount in words, duplicate
        // and the history in lower case around it.
        const QString frase = FraseCorrespondencia(venda, total, posicao, " PAA0042 ");
        QCOMPARE(TextoDoRecibo(venda, p, "1.500,00", duplicata, frase, "Vigas e Lajes", Nomes()), esperado);
    }

    // The customer must exist by code; the numbers come from the customer of the shown name, an
    // apostrophe included, or from the row found by code when the shown name is no customer's.
    void pagadorCliente() {
        teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Pessoa(*b, 0, "Ana D'Ávila", true, "123.456.789-00", "");
        // Were the search by name not held to customers, this row's CNPJ could show up in place of
        // Ana's CPF.
        Pessoa(*b, 1, "Ana D'Ávila", false, "99.999.999/0001-99", "5"); // a supplier of the same name
        PagadorRecibo p;
        QVERIFY(PagadorCliente(*b, ana, "Ana D'Ávila", p));
        QCOMPARE(p.Nome, QStringLiteral("Ana D'Ávila"));
        QCOMPARE(p.Identificacao, QStringLiteral("CPF 123.456.789-00, "));
        QVERIFY(PagadorCliente(*b, ana, "Nome digitado outro", p));
        QCOMPARE(p.Nome, QStringLiteral("Ana D'Ávila"));
        // A name that matches does not make up for a code that doesn't exist.
        QVERIFY(!PagadorCliente(*b, ana + 100, "Ana D'Ávila", p));
        Empresa(*b);
        const PagadorRecibo e = PagadorEmpresa(*b);
        QCOMPARE(e.Nome, QStringLiteral("Pré-Moldados Aurora Ltda"));
        QCOMPARE(e.Identificacao, QStringLiteral("CNPJ 12.345.678/0001-90 e Inscr. Est. nº 111.222.333, "));
    }

    void dialogo() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // The empty mask and missing IE leave no identification, so the text expected below goes
        // from "Ana," straight to the amount.
        const qint64 ana = Pessoa(*b, 0, "Ana", false, "__.___.___/____-__", "");
        DadosRecibo d;
        // Set beforehand to show, after the dialog is confirmed, that it leaves the receipt's
        // number alone.
        d.NumeroRecibo = "RAA0007";

        // An unknown customer: the message, no dialog, nothing handed over.
        QVERIFY(!MostraDescrRecibo(nullptr, *b, Origem(true, ana + 1, "Ana"), d));
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Cliente não encontrado!"));

        // Proposals, the rebuild on an amount change (an edit lost), a cheque without bank dropped.
        QString textoInicial, textoRefeito;
        // Registered before the call, because MostraDescrRecibo returns only once the dialog has
        // closed.
        teste::QuandoModal([&](QWidget* w) {
            auto* descricao = w->findChild<QPlainTextEdit*>("Descricao");
            textoInicial = descricao->toPlainText();
            QCOMPARE(w->findChild<CaixaEntrada*>("DataPagto")->Texto(), QStringLiteral("10-08-2009"));
            QCOMPARE(w->findChild<CaixaEntrada*>("ComboBanco")->Quantidade(), 2);
            descricao->setPlainText("editado");
            // Changing the amount rebuilds the text, which must wipe out the "editado" just typed.
            w->findChild<CampoNumero*>("ValorPagto")->DefineTexto("2,00");
            textoRefeito = descricao->toPlainText();
            // The cheque number 000123 was proposed with its bank; with the bank cleared it must
            // come back empty.
            w->findChild<CaixaEntrada*>("ComboBanco")->DefineTexto("");
            w->findChild<QPushButton*>("Botao0")->click();
        });
        QVERIFY(MostraDescrRecibo(nullptr, *b, Origem(true, ana, "Ana", 5, 2), d));
        QVERIFY2(textoInicial.startsWith(
                     "Recebemos de Ana, a importância de R$ 1.500,00 (Mil e Quinhentos Reais).\n"
                     "Corresponde ao pagamento da parcela 3/5 do pedido PAA0042, duplicata número DP-77"),
                 qPrintable(textoInicial));
        QVERIFY(textoRefeito.contains("(Dois Reais)"));
        // QPlainTextEdit gives its lines back with "\n", so the dialog has to restore the mode's
        // own break on the way out. The replace changes textoRefeito itself, so compare it with
        // the screen text before this point.
        QCOMPARE(d.TextoRecibo, textoRefeito.replace('\n', '\r')); // the sale's line break comes back
        QCOMPARE(d.ValorPagto, QStringLiteral("2,00"));
        QVERIFY(d.NumCheque.isEmpty());
        QCOMPARE(d.NumeroRecibo, QStringLiteral("RAA0007"));

        // Cancelar hands nothing over.
        const DadosRecibo antes = d;
        teste::QuandoModal([](QWidget* w) { w->findChild<QPushButton*>("Botao1")->click(); });
        QVERIFY(!MostraDescrRecibo(nullptr, *b, Origem(false, 0, "Fornecedor"), d));
        QCOMPARE(d.TextoRecibo, antes.TextoRecibo);
    }

    // Two copies on one page, the cut line under the first only; the company lines with their empty
    // masks left out; the number, amount and date line; the cheque box of the customer receipt and
    // the supplier under the payment receipt's signature.
    void documentos() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Empresa(*b);
        DadosRecibo d = Dados();
        d.Banco = "Itaú";
        d.NumCheque = "000123";
        ReciboRec rec(*b, d, {});
        const Documento doc = rec.gera();
        QCOMPARE(doc.paginas(), 1);
        const QStringList t = doc.textos(0);
        // The list's count compares whole texts, not parts of them. The counter of a new database
        // is RAA0000, hence number 0001, and the dash is put in for printing only.
        QCOMPARE(t.count("RAA-0001"), 2);
        QCOMPARE(t.count("R$ 1.500,00"), 2);
        QCOMPARE(t.count("São Paulo, 31 de agosto de 2009"), 2);
        QCOMPARE(t.count("CNPJ  12.345.678/0001-90      Inscr. Estadual  111.222.333"), 2);
        QCOMPARE(t.count("  -  São Paulo-SP"), 2);
        QCOMPARE(t.count("Telefone  (011) 55 5555-1234      Fax  "), 2);
        QCOMPARE(t.count("PRÉ-MOLDADOS AURORA LTDA"), 4); // company line and signer
        QCOMPARE(t.count("Itaú"), 2);
        QCOMPARE(t.count("x"), 2); // the cheque square, never the cash one
        QCOMPARE(rec.Caption, QStringLiteral("Recibo de Pagamento"));
        int linhasDeCorte = 0;
        // The length limit keeps the short rules of the design out of the count; abs accepts a
        // line drawn in either direction.
        for (const Item& i : doc.pagina(0).itens)
            if (i.tipo == TipoItem::Linha && std::abs(i.linha.dx()) > 10000) ++linhasDeCorte;
        QCOMPARE(linhasDeCorte, 1);

        Pessoa(*b, 1, "Fornecedora Beta", true, "123.456.789-00", "4455");
        // Supplier code 0 leaves the name as the only way to find the person.
        ReciboPago pago(*b, Dados(), {}, "Fornecedora Beta", 0);
        const QStringList p = pago.gera().textos(0);
        QCOMPARE(p.count("DAA-0001"), 2);
        QCOMPARE(p.count("FORNECEDORA BETA"), 2);
        QCOMPARE(p.count("CPF 123.456.789-00 e RG nº 4455"), 2);
        QVERIFY(!p.contains("Nº Cheque"));
        QCOMPARE(pago.Caption, QStringLiteral("Recibo de Pagamento à Terceiros"));

        // A supplier renamed on screen falls back on the document's supplier code.
        const qint64 gama = Pessoa(*b, 1, "Gama", false, "__.___.___/____-__", "");
        ReciboPago outro(*b, Dados(), {}, "Gama Renomeada", gama);
        // Being a whole-text match, "GAMA" proves that the stored name is printed and not the one
        // typed on screen.
        QCOMPARE(outro.gera().textos(0).count("GAMA"), 2);
    }

    // A preview uses no number; printing reserves it once, and printing again stores nothing more.
    // When another PC took the number meanwhile, the receipt is made again with the next one.
    void numeroReservado() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        auto b = dados.abre();
        // Reads the counter from the database at each call, so it shows what was stored and not
        // what a receipt holds in memory.
        auto contador = [&] { return UltimoRecibo(*b, true); };
        {
            ReciboRec soVisto(*b, Dados(), {});
            soVisto.gera();
            soVisto.fecha();
        }
        QCOMPARE(contador(), QStringLiteral("RAA0000"));

        ReciboRec rec(*b, Dados(), {});
        QVERIFY(rec.gera().textos(0).contains("RAA-0001"));
        // Starts as true so that the check for false proves the call sets it.
        bool refazer = true;
        QVERIFY(rec.preparaImpressao(refazer));
        QVERIFY(!refazer);
        QCOMPARE(contador(), QStringLiteral("RAA0001"));
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QVERIFY(rec.preparaImpressao(refazer));
        QVERIFY(!refazer);
        QCOMPARE(contador(), QStringLiteral("RAA0001"));

        ReciboRec atrasado(*b, Dados(), {});
        QVERIFY(atrasado.gera().textos(0).contains("RAA-0002"));
        // A second connection to the same file plays the other PC. It takes 0002 after atrasado
        // was made with that number but before it is printed.
        auto outroPc = dados.abre();
        outroPc->executa("UPDATE DadosEmpresa SET UltimoReciboClientes = 'RAA0002'");
        falsos.mensagens.mostradas.clear();
        QVERIFY(atrasado.preparaImpressao(refazer));
        QVERIFY(refazer);
        QCOMPARE(atrasado.NumeroRecibo(), QStringLiteral("RAA0003"));
        // Told once, with the number the paper carries.
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Número do documento"));
        QCOMPARE(falsos.mensagens.ultima().texto,
                 QStringLiteral("O número RAA-0002 foi usado em outro computador.\rEste documento foi gravado com o "
                                "número RAA-0003."));
        // The pages made earlier still carry 0002, so the caller must make them again when refazer
        // comes back true.
        QVERIFY(atrasado.gera().textos(0).contains("RAA-0003"));
        QCOMPARE(contador(), QStringLiteral("RAA0003"));
        QCOMPARE(UltimoRecibo(*b, false), QStringLiteral("DAA0000"));
    }

    // The first function sets the starting state, the second is the operation put to the test, and
    // the list names the table it writes. The counter goes from DAB0099 to DAB0100.
    void quedaNaReserva() {
        const auto r = teste::VerificaQueda(
            [](BancoDados& b) { b.executa("UPDATE DadosEmpresa SET UltimoReciboTerceiros = 'DAB0099'"); },
            [](BancoDados& b) {
                QString ultimo = UltimoRecibo(b, false);
                QString numero = ProximoRecibo(ultimo, false);
                ReservandoRecibo(b, false, ultimo, numero);
            },
            {"DadosEmpresa"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs printing receipts at once: each reads the counter when its receipt is made and
    // reserves when it prints; no two printed receipts share a number and the counter ends on the
    // highest.
    void doisEscritores() {
        teste::DoisEscritores escritores([](BancoDados& b, const teste::Execucao& e) {
            // Read outside the transaction on purpose, as a receipt is numbered when made and
            // reserved later. Moving this inside would close the gap the test is about.
            QString ultimo = UltimoRecibo(b, true);
            QString numero = ProximoRecibo(ultimo, true);
            QThread::msleep(static_cast<unsigned long>(e.vez % 3)); // let the other PC take it sometimes
            // The counter and the issued row are confirmed together, so a run that fails between
            // the two cannot leave one without the other.
            Transacao t(b);
            ReservandoRecibo(b, true, ultimo, numero);
            // numero must be used after the reservation, which may have replaced it with a later
            // one.
            b.executa("INSERT INTO RecibosEmitidos (Etiqueta, Numero) VALUES (?, ?)", {e.etiqueta, numero});
            t.confirma();
        });
        teste::PastaDadosTeste dados;
        // The table has to exist before the writers start, as neither of them creates it.
        dados.abre()->executa("CREATE TABLE RecibosEmitidos (Etiqueta TEXT, Numero TEXT)");
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<teste::Execucao>& ex) {
                QSet<QString> numeros;
                QString maior;
                for (const teste::Execucao& e : ex) {
                    const QString n =
                        b.valor("SELECT Numero FROM RecibosEmitidos WHERE Etiqueta = ?", {e.etiqueta}).toString();
                    // A run that reported success must have its row, and one that failed must have
                    // none.
                    if (e.ok != !n.isEmpty())
                        return QStringLiteral("a execução %1 não condiz com o banco").arg(e.etiqueta);
                    if (!e.ok) continue;
                    if (numeros.contains(n)) return QStringLiteral("o número %1 saiu duas vezes").arg(n);
                    numeros.insert(n);
                    // Comparing as text gives the highest number because the width is fixed and
                    // the letters come first: "RAB0000" sorts after "RAA9999". It would stop
                    // holding if the series wrapped past RZZ9999.
                    maior = std::max(maior, n);
                }
                // Without this check the test would pass even if every run had failed.
                if (numeros.isEmpty()) return QStringLiteral("nenhum recibo foi numerado");
                const QString contador = UltimoRecibo(b, true);
                return contador == maior ? QString()
                                         : QStringLiteral("o contador ficou em %1, não em %2").arg(contador, maior);
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp and not in
// a header.
QTEST_MAIN(TstRecibos)
#include "tst_pagar_recibos.moc"
