// The cheques of the bank program without windows: the layout of the nine fields stored in the
// account's T0...L8 (order, defaults, empty and out-of-range columns, a deleted account, a failing
// caller, a crash, two PCs at once), the two balance updates and their captions, the preferences
// file byte for byte, the split and fill of the amount in words, the styles, one month later, the
// currency names, and the composed pages: cheque face, copy page and test cheque, their texts,
// places and lines.
#include "bank/core/Cheques.h"
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/PreferenciasCheque.h"
#include "bank/reports/ImprimirCheque.h"
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "reports/Compositor.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using namespace banco;
using comum::LayoutCheque;
using comum::Moeda;
using comum::teste::PastaDadosTeste;

namespace {

// Account 1 with the default layout and balances 1.000 / empty; account 2 with a layout of its own.
void Contas(comum::BancoDados& b) {
    QString colunas, marcas;
    QVariantList valores;
    const LayoutCheque p = comum::Padrao();
    for (int i = 0; i < 9; ++i) {
        colunas += QStringLiteral(", T%1, E%1, L%1").arg(i);
        marcas += QStringLiteral(", ?, ?, ?");
        valores << p.Topo[size_t(i)] << p.Esquerda[size_t(i)] << p.Largura[size_t(i)];
    }
    b.executa(QStringLiteral("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, SaldoAtual, SaldoBanco") +
                  colunas + QStringLiteral(") VALUES (1, 'Banco do Brasil', 'BB Movimento', 1000, NULL") + marcas +
                  QStringLiteral(")"),
              valores);
    b.executa("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, T0, E0, L0) VALUES (2, 'Itaú', 'Obras', "
              "1, 2, 3)");
}

// A layout whose 27 values all differ, the 16-bit bounds among them.
LayoutCheque Distinto() {
    LayoutCheque l;
    for (int i = 0; i < 9; ++i) {
        l.Topo[size_t(i)] = 100 + 3 * i;
        l.Esquerda[size_t(i)] = 101 + 3 * i;
        l.Largura[size_t(i)] = 102 + 3 * i;
    }
    l.Topo[0] = -32768;
    l.Largura[8] = 32767;
    l.Esquerda[4] = -5;
    return l;
}

bool Igual(const LayoutCheque& a, const LayoutCheque& b) {
    return a.Topo == b.Topo && a.Esquerda == b.Esquerda && a.Largura == b.Largura;
}

// A layout of its own for each run of two writers: every value names the writer and the run.
LayoutCheque LayoutDaVez(const comum::teste::Execucao& e) {
    const int base = 1 + e.escritor * 10000 + e.vez % 10000;
    LayoutCheque l;
    for (int i = 0; i < 9; ++i) {
        l.Topo[size_t(i)] = base;
        l.Esquerda[size_t(i)] = -base;
        l.Largura[size_t(i)] = base + i;
    }
    return l;
}

QByteArray Arquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void Grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One character is one millimetre; the zero-width space has no width.
double PorCaractere(const QString& t) {
    return double(t.size() - t.count(QChar(0x200B)));
}

// The text items of a page that read exactly `texto`.
QList<comum::Item> Textos(const comum::Documento& d, const QString& texto, int pagina = 0) {
    QList<comum::Item> r;
    for (const comum::Item& it : d.pagina(pagina).itens)
        if (it.tipo == comum::TipoItem::Texto && it.texto == texto) r << it;
    return r;
}

QList<comum::Item> Itens(const comum::Documento& d, comum::TipoItem tipo) {
    QList<comum::Item> r;
    for (const comum::Item& it : d.pagina(0).itens)
        if (it.tipo == tipo) r << it;
    return r;
}

// The twips the cheque pages place millimetres at.
double Tw(double mm) {
    return mm * 56.7;
}

} // namespace

class TstCheques : public QObject {
    Q_OBJECT

    std::unique_ptr<comum::teste::InstalaFalsos> falsos;
    std::unique_ptr<PastaDadosTeste> dados;
    comum::BancoDados* b = nullptr;

    QString arquivoPrefs() const { return dados->pasta() + QStringLiteral("Dados/DadosCheque.dad"); }
    OrigemCheque origem(const QString& cidade = {}) const { return {b, dados->pasta(), cidade}; }

    // The cheque of the register: 1.234,56 to Votorantim, issued 05-03-2009, good for 10-04-2009.
    static DadosCheque Cheque() {
        DadosCheque d;
        d.Valor = Moeda::deCentavos(123456);
        d.Favorecido = QStringLiteral("  Votorantim ");
        d.Nominal = true;
        d.Cruzado = true;
        d.Lembrete = true;
        d.Emissao = QStringLiteral("05-03-2009");
        d.Pagamento = QStringLiteral("10-04-2009");
        return d;
    }
    static DadosCopia Copia() {
        return {QStringLiteral("102"), QStringLiteral("BB Movimento"), QStringLiteral("Votorantim"),
                QStringLiteral("Cimento")};
    }

    std::shared_ptr<comum::Documento> compoe(bool copia, const DadosCheque& d = Cheque()) {
        return ImprimirFolha(origem(), copia, d, Copia());
    }

private Q_SLOTS:
    void init() {
        falsos = std::make_unique<comum::teste::InstalaFalsos>();
        dados = std::make_unique<PastaDadosTeste>();
        b = &dados->usaNoPrograma();
        Contas(*b);
        preferenciasCheque() = EstadoPreferencias{};
        DefineNomesMoeda(std::nullopt);
        MedidasPadrao(MedidasCheque());
    }
    void cleanup() {
        dados.reset();
        falsos.reset();
        b = nullptr;
    }

    // ---- The layout ----

    // A new account saved by the accounts window carries the default layout in all 27 columns.
    void layout_contaNovaTemOPadrao() {
        comum::ContaBancaria c;
        c.numeroBanco = QStringLiteral("237");
        c.nomeBanco = QStringLiteral("Bradesco");
        c.descricao = QStringLiteral("Bradesco Obras");
        const GravacaoConta g = GravandoConta(*b, 0, c, {}, QDate(2009, 8, 31));
        QCOMPARE(g.situacao, SituacaoGravacao::Gravada);
        LayoutCheque lido;
        LerMedidas(*b, g.codigo, lido);
        QVERIFY(Igual(lido, comum::Padrao()));
        QSqlQuery q = b->consulta("SELECT T0, E0, L0, T8, E8, L8 FROM BancosContas WHERE CodigoBanco = ?", {g.codigo});
        QVERIFY(q.next());
        QCOMPARE(QList<int>({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                             q.value(4).toInt(), q.value(5).toInt()}),
                 QList<int>({9, 131, 40, 70, 130, 20}));
    }

    // The save writes each field's top, left and width to its own T, E and L column, and a load
    // gives back the 27 values; the default set in memory is dropped by the next load.
    void layout_gravaELeNaOrdemDasColunas() {
        GravarMedidas(*b, 2, Distinto());
        QStringList colunas;
        for (int i = 0; i < 9; ++i)
            colunas << QStringLiteral("T%1").arg(i) << QStringLiteral("E%1").arg(i) << QStringLiteral("L%1").arg(i);
        QSqlQuery q = b->consulta("SELECT " + colunas.join(", ") + " FROM BancosContas WHERE CodigoBanco = 2");
        QVERIFY(q.next());
        const LayoutCheque l = Distinto();
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(q.value(3 * i).toInt(), l.Topo[size_t(i)]);
            QCOMPARE(q.value(3 * i + 1).toInt(), l.Esquerda[size_t(i)]);
            QCOMPARE(q.value(3 * i + 2).toInt(), l.Largura[size_t(i)]);
        }
        q.finish();
        LerMedidas(*b, 2);
        QVERIFY(Igual(MedidasCheque(), Distinto()));
        MedidasPadrao(MedidasCheque());
        QVERIFY(Igual(MedidasCheque(), comum::Padrao()));
        LerMedidas(*b, 2);
        QVERIFY(Igual(MedidasCheque(), Distinto()));
        // The other account is untouched.
        LerMedidas(*b, 1);
        QVERIFY(Igual(MedidasCheque(), comum::Padrao()));
    }

    // A column without a value reads 0; a value past 16 bits is held to the nearest bound.
    void layout_colunasVaziasEForaDoLimite() {
        b->executa("UPDATE BancosContas SET T1 = 40000, E1 = -40000 WHERE CodigoBanco = 2");
        LerMedidas(*b, 2);
        QCOMPARE(MedidasCheque().Topo[0], 1);
        QCOMPARE(MedidasCheque().Largura[0], 3);
        QCOMPARE(MedidasCheque().Topo[1], 32767);
        QCOMPARE(MedidasCheque().Esquerda[1], -32768);
        QCOMPARE(MedidasCheque().Largura[8], 0);
    }

    // An account deleted by another PC: the load says so, the save writes nothing.
    void layout_contaExcluida() {
        QCOMPARE(comum::teste::NumeroDoErro([&] { LerMedidas(*b, 9); }), 3021);
        QCOMPARE(comum::teste::NumeroDoErro([&] { GravarMedidas(*b, 9, Distinto()); }), 3167);
        QCOMPARE(b->valor("SELECT count(*) FROM BancosContas WHERE T0 = -32768").toInt(), 0);
    }

    // Inside a caller's transaction that fails, the save is undone with it.
    void layout_desfeitoComOChamador() {
        try {
            comum::Transacao t(*b);
            GravarMedidas(*b, 1, Distinto());
            throw comum::ErroBanco(3000, QStringLiteral("falhou"));
        } catch (const comum::ErroBanco&) {
        }
        LerMedidas(*b, 1);
        QVERIFY(Igual(MedidasCheque(), comum::Padrao()));
    }

    void queda_gravarMedidas() {
        const auto r = comum::teste::VerificaQueda(
            Contas, [](comum::BancoDados& c) { GravarMedidas(c, 1, Distinto()); }, {"BancosContas"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs saving the same account's layout at once: the row holds the whole layout of one run
    // that succeeded and may have been the last, never a mix of two.
    void doisEscritores_gravarMedidas() {
        comum::teste::DoisEscritores escritores(
            [](comum::BancoDados& c, const comum::teste::Execucao& e) { GravarMedidas(c, 1, LayoutDaVez(e)); });
        const QString falha = escritores.roda(
            dados->arquivoBanco(), [](comum::BancoDados& c, const QList<comum::teste::Execucao>& execucoes) {
                LayoutCheque lido;
                LerMedidas(c, 1, lido);
                for (const comum::teste::Execucao& e : execucoes)
                    if (e.ok && Igual(lido, LayoutDaVez(e)))
                        return comum::teste::PodeSerAUltima(execucoes, e.etiqueta)
                                   ? QString()
                                   : QStringLiteral("%1 ficou, mas outra gravação veio depois").arg(e.etiqueta);
                return QStringLiteral("as medidas gravadas não são as de nenhuma gravação (T0 = %1)").arg(lido.Topo[0]);
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // ---- Balances ----

    void saldos_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("inicial");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<bool>("soma");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("zero refreshes only")
            << "SaldoAtual" << QVariant(1000.0) << 0LL << true << 1000.0 << "Saldo Atual 1.000,00";
        QTest::newRow("fraction subtracted")
            << "SaldoAtual" << QVariant(1000.0) << 25050LL << false << 749.5 << "Saldo Atual 749,50";
        QTest::newRow("empty balance counts 0")
            << "SaldoBanco" << QVariant() << 10000LL << true << 100.0 << "Saldo Conciliado 100,00";
        QTest::newRow("zero balance") << "SaldoBanco" << QVariant(0.0) << 0LL << true << 0.0 << "Saldo Conciliado ,00";
        QTest::newRow("below one") << "SaldoAtual" << QVariant(0.0) << 50LL << true << 0.5 << "Saldo Atual ,50";
        QTest::newRow("negative") << "SaldoBanco" << QVariant(100.0) << 123456LL << false << -1134.56
                                  << "Saldo Conciliado -1.134,56";
        QTest::newRow("cents kept exact") << "SaldoAtual" << QVariant(0.1) << 20LL << true << 0.3 << "Saldo Atual ,30";
    }
    void saldos() {
        QFETCH(QString, coluna);
        QFETCH(QVariant, inicial);
        QFETCH(qint64, centavos);
        QFETCH(bool, soma);
        QFETCH(double, esperado);
        QFETCH(QString, legenda);
        b->executa(QStringLiteral("UPDATE BancosContas SET %1 = ? WHERE CodigoBanco = 1").arg(coluna), {inicial});
        const Moeda valor = Moeda::deCentavos(centavos);
        const QString r =
            coluna == u"SaldoAtual" ? AtualizaSaldoAtual(*b, 1, valor, soma) : AtualizaSaldoBanco(*b, 1, valor, soma);
        QCOMPARE(r, legenda);
        const double guardado =
            b->valor(QStringLiteral("SELECT %1 FROM BancosContas WHERE CodigoBanco = 1").arg(coluna)).toDouble();
        QCOMPARE(Moeda::deDouble(guardado), Moeda::deDouble(esperado));
        // Another account is never moved.
        QVERIFY(b->valor(QStringLiteral("SELECT %1 FROM BancosContas WHERE CodigoBanco = 2").arg(coluna)).isNull());
    }

    // The balance updates never commit by themselves: a failing save takes them back.
    void saldos_desfeitosComOChamador() {
        try {
            comum::Transacao t(*b);
            AtualizaSaldoAtual(*b, 1, Moeda::deInteiro(300), false);
            AtualizaSaldoBanco(*b, 1, Moeda::deInteiro(300), true);
            throw comum::ErroBanco(3000, QStringLiteral("falhou"));
        } catch (const comum::ErroBanco&) {
        }
        QCOMPARE(b->valor("SELECT SaldoAtual FROM BancosContas WHERE CodigoBanco = 1").toDouble(), 1000.0);
        QVERIFY(b->valor("SELECT SaldoBanco FROM BancosContas WHERE CodigoBanco = 1").isNull());
    }

    // ---- Preferences file ----

    void preferencias_registro_data() {
        QTest::addColumn<QString>("cidadeEmpresa");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("estilo");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("c2");
        QTest::addColumn<bool>("simbolo");
        QTest::addColumn<bool>("remover");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray padrao =
            QByteArray("Cidad\xF3polis") + QByteArray(29, ' ') + "Normal    " + "\xFF\xFF" + "=x" + "\xFF\xFF";
        QTest::newRow("defaults, no company city") << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "" << true << true << padrao;
        QTest::newRow("defaults with the company city")
            << "  Itu "
            << ""
            << ""
            << ""
            << "" << true << true << QByteArray("Itu") + QByteArray(37, ' ') + "Normal    \xFF\xFF=x\xFF\xFF";
        QTest::newRow("45-character city cut to 40")
            << "" << QString(40, u'A') + "BCDEF"
            << "Maiúsculas"
            << "#"
            << "/" << false << true << QByteArray(40, 'A') + "Mai\xFAsculas" + QByteArray(2, '\0') + "#/\xFF\xFF";
        QTest::newRow("fill boxes: first character, empty is a blank")
            << ""
            << "Ubá"
            << "Minúsculas"
            << ""
            << "xy" << true << false
            << QByteArray("Ub\xE1") + QByteArray(37, ' ') + "Min\xFAsculas\xFF\xFF" + " x" + QByteArray(2, '\0');
        // Letters Windows-1252 lacks are kept in UTF-8 when the text fits its bytes; one that does
        // not fit keeps the Windows-1252 form it always had.
        const QByteArray resto = "Normal    \xFF\xFF=x\xFF\xFF";
        QTest::newRow("city outside Windows-1252, in UTF-8")
            << ""
            << "Łódź"
            << "Normal"
            << "="
            << "x" << true << true << QByteArray::fromHex("c581c3b364c5ba") + QByteArray(33, ' ') + resto;
        QTest::newRow("too long for UTF-8: Windows-1252")
            << ""
            << "Łódź " + QString(35, u'z') << "Normal"
            << "="
            << "x" << true << true << QByteArray::fromHex("3ff3643f20") + QByteArray(35, 'z') + resto;
    }
    void preferencias_registro() {
        QFETCH(QString, cidadeEmpresa);
        QFETCH(QString, cidade);
        QFETCH(QString, estilo);
        QFETCH(QString, c1);
        QFETCH(QString, c2);
        QFETCH(bool, simbolo);
        QFETCH(bool, remover);
        QFETCH(QByteArray, bytes);
        if (cidade.isEmpty()) {
            // A missing file is created with the defaults, which become the record in memory.
            QVERIFY(!QFile::exists(arquivoPrefs()));
            QVERIFY(AbrirPreferencias(dados->pasta(), cidadeEmpresa));
        } else {
            PreferenciasCheque p;
            p.CidadeEmissao = cidade;
            p.EstiloExtenso = estilo;
            p.Complemento1 = c1;
            p.Complemento2 = c2;
            p.SimboloMoeda = simbolo;
            p.RemoverFila = remover;
            QVERIFY(GravarPreferencias(dados->pasta(), p));
        }
        QCOMPARE(Arquivo(arquivoPrefs()).toHex(' '), bytes.toHex(' '));
        // Read back, as the next run would.
        preferenciasCheque() = EstadoPreferencias{};
        QVERIFY(AbrirPreferencias(dados->pasta(), QStringLiteral("Outra")));
        QCOMPARE(RegistroPreferencias(preferenciasCheque().registro).toHex(' '), bytes.toHex(' '));
        QCOMPARE(preferenciasCheque().registro.CidadeEmissao.size(), 40);
        QCOMPARE(Arquivo(arquivoPrefs()).size(), 56);
    }

    // A short file keeps what it holds and takes the defaults for the rest; one that cannot be read
    // is reported to the caller, who goes on with the defaults.
    void preferencias_arquivoCurtoOuIlegivel() {
        Grava(arquivoPrefs(), QByteArray("Sorocaba") + QByteArray(32, ' ') + "Mai\xFAsculas" + QByteArray(2, '\0'));
        QVERIFY(AbrirPreferencias(dados->pasta(), {}));
        const PreferenciasCheque& p = preferenciasCheque().registro;
        QCOMPARE(p.CidadeEmissao.trimmed(), QStringLiteral("Sorocaba"));
        QCOMPARE(p.EstiloExtenso, QStringLiteral("Maiúsculas"));
        QCOMPARE(p.SimboloMoeda, false);
        QCOMPARE(p.Complemento1, QStringLiteral("="));
        QCOMPARE(p.RemoverFila, true);

        QFile::remove(arquivoPrefs());
        QVERIFY(QDir().mkpath(arquivoPrefs())); // a folder where the file should be
        QString erro;
        QVERIFY(!AbrirPreferencias(dados->pasta(), QStringLiteral("Itu"), &erro));
        QVERIFY(erro.contains(QStringLiteral("DadosCheque.dad")));
        QCOMPARE(preferenciasCheque().registro.CidadeEmissao.trimmed(), QStringLiteral("Itu"));
        QVERIFY(!GravarPreferencias(dados->pasta(), PreferenciasPadrao({}), &erro));
    }

    // The file is the old record or the new one whenever the program dies while writing.
    void queda_gravarPreferencias() {
        comum::teste::CasoQueda caso;
        caso.prepara = [](PastaDadosTeste& d) { QVERIFY(AbrirPreferencias(d.pasta(), QStringLiteral("Itu"))); };
        caso.comando = [](PastaDadosTeste& d) {
            PreferenciasCheque p = PreferenciasPadrao(QStringLiteral("Sorocaba"));
            p.Complemento1 = QStringLiteral("#");
            if (!GravarPreferencias(d.pasta(), p)) throw comum::ErroBanco(75, QStringLiteral("gravar"));
        };
        caso.arquivo = QStringLiteral("Dados/DadosCheque.dad");
        caso.arquivoSimples = true;
        const auto r = comum::teste::VerificaQueda(caso);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // ---- Amount in words ----

    void separaExtenso_data() {
        QTest::addColumn<QString>("palavras");
        QTest::addColumn<double>("l1");
        QTest::addColumn<double>("l2");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("linha1");
        QTest::addColumn<QString>("linha2");
        QTest::newRow("fits: both lines filled, line 2 with fill only") << "abc de" << 10.0 << 5.0 << "="
                                                                        << "abc de =x=x"
                                                                        << "=x=x=x";
        QTest::newRow("too long: last blank that fits, only line 2 filled")
            << "um dois tres quatro" << 10.0 << 20.0 << "="
            << "um dois -"
            << "tres quatro =x=x=x=x=";
        QTest::newRow("rest wider than line 2 stays unfilled") << "um dois tres quatro" << 10.0 << 5.0 << "="
                                                               << "um dois -"
                                                               << "tres quatro ";
        QTest::newRow("no blank fits: split at the first") << "abcdefghijkl mn op" << 5.0 << 6.0 << "="
                                                           << "abcdefghijkl -"
                                                           << "mn op =";
        QTest::newRow("one word wider than line 1 is kept whole") << "abcdefghijkl" << 5.0 << 2.0 << "="
                                                                  << "abcdefghijkl "
                                                                  << "=x=";
        QTest::newRow("empty words: fill characters only") << "" << 3.0 << 2.0 << "="
                                                           << " =x="
                                                           << "=x=";
        QTest::newRow("a fill character of no width ends the fill")
            << "abc" << 10.0 << 5.0 << QString(QChar(0x200B)) << "abc "
            << "";
        QTest::newRow("exactly the width is not past it") << "abcd" << 7.0 << 0.0 << "="
                                                          << "abcd =x="
                                                          << "=";
    }
    void separaExtenso() {
        QFETCH(QString, palavras);
        QFETCH(double, l1);
        QFETCH(double, l2);
        QFETCH(QString, c1);
        QFETCH(QString, linha1);
        QFETCH(QString, linha2);
        const LinhasExtenso l = SeparaExtenso(palavras, l1, l2, c1.at(0), u'x', PorCaractere);
        QCOMPARE(l.linha1, linha1);
        QCOMPARE(l.linha2, linha2);
    }

    void estilos_data() {
        QTest::addColumn<QString>("estilo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("capitals") << "Maiúsculas"
                                  << " Tres Reais e Trinta Centavos "
                                  << "TRES REAIS E TRINTA CENTAVOS";
        QTest::newRow("small letters, accents too") << "Minúsculas"
                                                    << "Março "
                                                    << "março";
        QTest::newRow("normal trims") << "Normal"
                                      << "  Cidadópolis  "
                                      << "Cidadópolis";
        QTest::newRow("as stored, padded to 10") << "Normal    "
                                                 << " Itu "
                                                 << "Itu";
        QTest::newRow("letter case counts") << "maiúsculas"
                                            << " Itu "
                                            << " Itu ";
        QTest::newRow("unknown style leaves it") << "Outro"
                                                 << " Itu "
                                                 << " Itu ";
    }
    void estilos() {
        QFETCH(QString, estilo);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(AplicaEstilo(texto, estilo), esperado);
    }

    void umMesDepois_data() {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("31 January carries into March") << QDate(2009, 1, 31) << QDate(2009, 3, 3);
        QTest::newRow("leap year") << QDate(2008, 1, 31) << QDate(2008, 3, 2);
        QTest::newRow("29 February") << QDate(2008, 2, 29) << QDate(2008, 3, 29);
        QTest::newRow("December to January") << QDate(2009, 12, 31) << QDate(2010, 1, 31);
        QTest::newRow("31 March to 1 May") << QDate(2009, 3, 31) << QDate(2009, 5, 1);
        QTest::newRow("30 January 2100, no leap") << QDate(2100, 1, 30) << QDate(2100, 3, 2);
    }
    void umMesDepois() {
        QFETCH(QDate, data);
        QFETCH(QDate, esperada);
        QCOMPARE(UmMesDepois(data), esperada);
    }

    void pequenasRegras() {
        QCOMPARE(SemSimboloMoeda(QStringLiteral("R$ 1.234,56")), QStringLiteral("1.234,56"));
        QCOMPARE(SemSimboloMoeda(QStringLiteral("-R$ 5,00")), QStringLiteral("-5,00"));
        QCOMPARE(SemSimboloMoeda(QStringLiteral("5,00")), QStringLiteral("5,00"));
        QCOMPARE(CaractereComplemento(QString()), QChar(u' '));
        QCOMPARE(CaractereComplemento(QStringLiteral(" # ")), QChar(u'#'));
        QCOMPARE(CaractereComplemento(QStringLiteral("ab")), QChar(u'a'));
        QCOMPARE(MesComMaiuscula(QDate(2009, 3, 5)), QStringLiteral("Março"));
        QCOMPARE(CampoDoNome(QStringLiteral("Lembrete p/ Pré-datado")), 8);
        QCOMPARE(CampoDoNome(QStringLiteral("dia")), -1);
    }

    // The company's names replace the currency words; read from the company record when no window
    // has read them, and empty (the words dropped) when it has no row.
    void nomesDaMoeda() {
        const QString base = QStringLiteral("Cento e Sessenta e Sete Mil, Cento e Vinte e Tres");
        QCOMPARE(PassaExtenso(*b, QStringLiteral("167123,34")), base + " Reais e Trinta e Quatro Centavos");
        b->executa("UPDATE DadosEmpresa SET MoedaSingular = 'Dólar', MoedaPlural = 'Dólares', DecimalSingular = "
                   "'Cent', DecimalPlural = 'Cents'");
        // Kept for the run until a window reads them again.
        QCOMPARE(PassaExtenso(*b, QStringLiteral("1,01")), QStringLiteral("Um Real e Um Centavo"));
        DefineNomesMoeda(std::nullopt);
        QCOMPARE(PassaExtenso(*b, QStringLiteral("167123,34")), base + " Dólares e Trinta e Quatro Cents");
        // A plural holding the singular's word: whole words, once each, never "Centavinhos".
        b->executa("UPDATE DadosEmpresa SET MoedaSingular = 'Real', MoedaPlural = 'Reais', DecimalSingular = "
                   "'Centavinho', DecimalPlural = 'Centavos'");
        DefineNomesMoeda(std::nullopt);
        QCOMPARE(PassaExtenso(*b, QStringLiteral("2,03")), QStringLiteral("Dois Reais e Tres Centavos"));
        QCOMPARE(PassaExtenso(*b, QStringLiteral("1,01")), QStringLiteral("Um Real e Um Centavinho"));
        b->executa("DELETE FROM DadosEmpresa");
        DefineNomesMoeda(std::nullopt);
        QCOMPARE(PassaExtenso(*b, QStringLiteral("2,00")), QStringLiteral("Dois"));
    }

    // ---- Composed pages ----

    // The cheque face: the nine texts at (Esquerda, Topo - 2 - h) x 56.7 twips, black Arial 9, the
    // crossing lines of a crossed cheque, no frame or voucher.
    void face() {
        const auto d = compoe(false);
        QCOMPARE(d->paginas(), 1);
        const int h = AlturaLetraMm(9, false);
        QCOMPARE(h, 3);
        const LayoutCheque p = comum::Padrao();
        const struct {
            int campo;
            QString texto;
        } esperados[] = {{0, "R$ 1.234,56"}, {3, "Votorantim"}, {4, "Cidadópolis"},      {5, "05"},
                         {6, "Março"},       {7, "2009"},       {8, "Bom para 10-04-09"}};
        for (const auto& e : esperados) {
            const auto itens = Textos(*d, e.texto);
            QVERIFY2(itens.size() == 1, qPrintable(e.texto));
            const size_t n = size_t(e.campo);
            QCOMPARE(itens[0].caixa.left(), Tw(p.Esquerda[n]));
            QCOMPARE(itens[0].caixa.top(), Tw(p.Topo[n] - 2 - h));
            QCOMPARE(itens[0].corTexto, QColor(Qt::black));
            QCOMPARE(itens[0].fonte, (comum::Fonte{QStringLiteral("Arial"), 9, false}));
        }
        // The words fit on line 1, which is filled just past its 140 mm; line 2 is fill only.
        const QString& l1 = TextosCheque()[1];
        const QString& l2 = TextosCheque()[2];
        QVERIFY2(l1.startsWith("Mil, Duzentos e Trinta e Quatro Reais e Cinquenta e Seis Centavos =x=x"),
                 qPrintable(l1));
        QVERIFY(LarguraMm(l1) > 140);
        QVERIFY(LarguraMm(l1.chopped(1)) <= 140);
        QVERIFY2(l2.startsWith("=x=x") && LarguraMm(l2) > 164 && LarguraMm(l2.chopped(1)) <= 164, qPrintable(l2));
        QCOMPARE(Textos(*d, l1).value(0).caixa.topLeft(), QPointF(Tw(30), Tw(17 - 5)));
        QCOMPARE(Textos(*d, l2).value(0).caixa.topLeft(), QPointF(Tw(6), Tw(23 - 5)));

        const auto linhas = Itens(*d, comum::TipoItem::Linha);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0].linha, QLineF(Tw(10), Tw(76), Tw(40), 0));
        QCOMPARE(linhas[1].linha, QLineF(Tw(20), Tw(76), Tw(50), 0));
        QCOMPARE(linhas[0].caneta.cor, QColor(0, 0, 255));
        QCOMPARE(linhas[0].caneta.largura, 8.0);
        QVERIFY(Itens(*d, comum::TipoItem::Retangulo).isEmpty());
        QVERIFY(Textos(*d, "VISADO").isEmpty());

        // The same page twice in a row.
        QCOMPARE(compoe(false)->textos(0), d->textos(0));
    }

    // What the check boxes and the dates change on the face.
    void face_marcas_data() {
        QTest::addColumn<bool>("nominal");
        QTest::addColumn<bool>("cruzado");
        QTest::addColumn<bool>("lembrete");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<bool>("temFavorecido");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("lembreteEsperado");
        QTest::newRow("not nominal, not crossed")
            << false << false << true << "10-04-2009" << false << 0 << "Bom para 10-04-09";
        QTest::newRow("reminder unticked: not printed with a date")
            << true << true << false << "10-04-2009" << true << 2 << "";
        QTest::newRow("reminder ticked without a date: empty") << true << false << true << "" << true << 0 << "";
        QTest::newRow("reminder with no date typed") << true << false << true << "abc" << true << 0 << "";
    }
    void face_marcas() {
        QFETCH(bool, nominal);
        QFETCH(bool, cruzado);
        QFETCH(bool, lembrete);
        QFETCH(QString, pagamento);
        QFETCH(bool, temFavorecido);
        QFETCH(int, linhas);
        QFETCH(QString, lembreteEsperado);
        DadosCheque c = Cheque();
        c.Nominal = nominal;
        c.Cruzado = cruzado;
        c.Lembrete = lembrete;
        c.Pagamento = pagamento;
        const auto d = compoe(false, c);
        QCOMPARE(Textos(*d, "Votorantim").size(), temFavorecido ? 1 : 0);
        QCOMPARE(Itens(*d, comum::TipoItem::Linha).size(), qsizetype(linhas));
        int lembretes = 0;
        for (const QString& t : d->textos(0))
            if (t.startsWith("Bom para")) {
                ++lembretes;
                QCOMPARE(t, lembreteEsperado);
            }
        QCOMPARE(lembretes, lembreteEsperado.isEmpty() ? 0 : 1);
    }

    // The file's preferences: style on words, payee, city, month and reminder; the symbol removed.
    void face_preferencias() {
        PreferenciasCheque p = PreferenciasPadrao(QStringLiteral("Itu"));
        p.EstiloExtenso = QStringLiteral("Maiúsculas");
        p.SimboloMoeda = false;
        p.Complemento1 = QStringLiteral("*");
        p.Complemento2 = QString();
        QVERIFY(GravarPreferencias(dados->pasta(), p));
        preferenciasCheque() = EstadoPreferencias{};
        const auto d = compoe(false);
        for (const char* t : {"1.234,56", "VOTORANTIM", "ITU", "MARÇO", "BOM PARA 10-04-09", "05", "2009"})
            QVERIFY2(Textos(*d, QString::fromUtf8(t)).size() == 1, t);
        QVERIFY(TextosCheque()[1].startsWith("MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS * * "));
        QCOMPARE(preferenciasCheque().complemento1, QChar(u'*'));
        QCOMPARE(preferenciasCheque().complemento2, QChar(u' '));

        p.EstiloExtenso = QStringLiteral("Minúsculas");
        QVERIFY(GravarPreferencias(dados->pasta(), p));
        const auto m = compoe(false);
        for (const char* t : {"votorantim", "itu", "março", "bom para 10-04-09"})
            QVERIFY2(Textos(*m, QString::fromUtf8(t)).size() == 1, t);
        QVERIFY(TextosCheque()[1].startsWith("mil, duzentos"));
    }

    // An issue date that is no date: day, month and year print empty, the words still print.
    void face_emissaoInvalida() {
        compoe(false); // an earlier cheque's day, month and year
        DadosCheque c = Cheque();
        c.Emissao = QStringLiteral("31-02-2009");
        const auto d = compoe(false, c);
        QVERIFY(Textos(*d, "05").isEmpty());
        QVERIFY(Textos(*d, "Março").isEmpty());
        QVERIFY(Textos(*d, "2009").isEmpty());
        QVERIFY(TextosCheque()[1].startsWith("Mil, Duzentos"));
    }

    // Words too long for line 1 break before it is full; line 1 ends " -" and is not filled.
    void face_extensoLongo() {
        DadosCheque c = Cheque();
        c.Valor = Moeda::deCentavos(98777777799LL);
        compoe(false, c);
        const QString& l1 = TextosCheque()[1];
        const QString& l2 = TextosCheque()[2];
        QVERIFY2(l1.endsWith(" -") && LarguraMm(l1) <= 140, qPrintable(l1));
        QVERIFY2(!l2.startsWith("=") && l2.contains(" =x") && LarguraMm(l2) > 164, qPrintable(l2));
        QString palavras = l1.chopped(2) + u' ' + l2;
        QVERIFY(palavras.startsWith(PassaExtenso(*b, "987777777,99")));
    }

    // The copy page: the fields in blue 15 mm to the right, twice, 148 mm apart, each with its
    // frame and voucher; the cut line once at 149 mm; the X only in the crossed box.
    void copia() {
        const auto d = compoe(true);
        const int h = AlturaLetraMm(9, false);
        const auto valor = Textos(*d, "R$ 1.234,56");
        QCOMPARE(valor.size(), 2);
        QCOMPARE(valor[0].caixa.topLeft(), QPointF(Tw(131 + 15), Tw(9 - 2 - h)));
        QCOMPARE(valor[1].caixa.topLeft(), QPointF(Tw(131 + 15), Tw(9 + 148 - 2 - h)));
        QCOMPARE(valor[0].corTexto, QColor(0, 0, 255));
        for (const char* t :
             {"VISADO", "CRUZADO", "X", "VISTOS", "CONTADOR", "CAIXA", "CHEQUE ASSINADO POR", "C/Corrente", "TALÃO",
              "Cópia do Cheque de nº 102", "BB Movimento - Favorecido Votorantim", "Utilizado para: Cimento"}) {
            const auto itens = Textos(*d, QString::fromUtf8(t));
            QVERIFY2(itens.size() == 2, t);
            QCOMPARE(itens[0].corTexto, QColor(Qt::black));
            QCOMPARE(itens[1].caixa.top() - itens[0].caixa.top(), Tw(148));
        }
        QCOMPARE(Textos(*d, "X")[0].caixa.topLeft(), QPointF(Tw(142 + 15), Tw(81)));
        QCOMPARE(Textos(*d, "VISADO")[0].caixa.topLeft(), QPointF(Tw(117 + 15), Tw(81)));
        QCOMPARE(Itens(*d, comum::TipoItem::Arco).size(), 4);
        const auto caixas = Itens(*d, comum::TipoItem::Retangulo);
        QCOMPARE(caixas.size(), 6);
        QCOMPARE(caixas[2].caixa, QRectF(QPointF(Tw(20), Tw(77)), QPointF(Tw(190), Tw(132))));
        QVERIFY(caixas[2].raio > 0);
        QVERIFY(!caixas[0].fundo.isValid());
        int cortes = 0, azuis = 0;
        for (const comum::Item& l : Itens(*d, comum::TipoItem::Linha)) {
            if (l.caneta.estilo != Qt::SolidLine) {
                ++cortes;
                QCOMPARE(l.linha, QLineF(Tw(20), Tw(149), Tw(190), Tw(149)));
                QCOMPARE(l.caneta.cor, QColor(128, 128, 128));
            }
            if (l.caneta.cor == QColor(0, 0, 255)) ++azuis;
        }
        QCOMPARE(cortes, 1);
        QCOMPARE(azuis, 0); // no crossing lines on the copy page

        DadosCheque c = Cheque();
        c.Cruzado = false;
        c.Nominal = false;
        c.Favorecido = QStringLiteral("Outro");
        const auto sem = compoe(true, c);
        QVERIFY(Textos(*sem, "X").isEmpty());
        QVERIFY(Textos(*sem, "Outro").isEmpty());
        // The voucher names the register's payee, not the frame's.
        QCOMPARE(Textos(*sem, "BB Movimento - Favorecido Votorantim").size(), 2);
    }

    // The test cheque: sample texts, the city, today, "Bom para " one month later, the words of
    // 167.123,34 in bold, each at Esquerda - 3 and Topo + 1 - h true millimetres.
    void teste() {
        QVERIFY(AbrirPreferencias(dados->pasta(), QStringLiteral("Itu")));
        preferenciasCheque().complemento1 = u'#'; // a fill box changed, not saved
        preferenciasCheque().complemento2 = u'-';
        const comum::Documento d = ComporTeste(origem(), QDate(2008, 1, 31));
        const int h = AlturaLetraMm(18, true);
        QCOMPARE(h, 7);
        const LayoutCheque p = comum::Padrao();
        const struct {
            int campo;
            const char* texto;
        } esperados[] = {{0, "167.123,34"}, {3, "Companhia de Cimentos S.A."}, {4, "Itu"}, {5, "31"}, {6, "janeiro"},
                         {7, "2008"},       {8, "Bom para 02/03/08"}};
        for (const auto& e : esperados) {
            const auto itens = Textos(d, QString::fromUtf8(e.texto));
            QVERIFY2(itens.size() == 1, e.texto);
            const size_t n = size_t(e.campo);
            QCOMPARE(itens[0].caixa.left(), comum::Compositor::mm(p.Esquerda[n] - 3));
            QCOMPARE(itens[0].caixa.top(), comum::Compositor::mm(p.Topo[n] + 1 - h));
            QVERIFY(itens[0].fonte.negrito);
        }
        const QString& l1 = TextosCheque()[1];
        QVERIFY2(
            l1.startsWith("Cento e Sessenta e Sete Mil, Cento e Vinte e Tres Reais e Trinta e Quatro Centavos #-#"),
            qPrintable(l1));
        QVERIFY(LarguraMm(l1, true) > 140 && LarguraMm(l1.chopped(1), true) <= 140);
        QVERIFY(TextosCheque()[2].startsWith("#-#-"));
    }
};

QTEST_MAIN(TstCheques)
#include "tst_cheques.moc"
