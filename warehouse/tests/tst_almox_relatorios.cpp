// The two tool lists: their rows on a small warehouse (never lent, lent now and returned before,
// same names ordered by asset number as text, a lending whose employee is gone), the empty source,
// the page layout over several pages with its contents, the logo, and the paper orientation
// asked about and put back when the preview closes.
#include "core/Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Transacao.h"
#include "reports/OrientacaoPapel.h"
#include "reports/RelAlmox.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QtTest>
#include <algorithm>

using almox::RelatoriosAlmox;

namespace {

constexpr int EmUso = 1;
constexpr int Todos = 2;

qint64 Bem(comum::BancoDados& b, const QString& nome, const QString& patrimonio, qint64 usuario = 0) {
    b.executa(QStringLiteral("INSERT INTO AlmoBens (Nome, CodigoPatrimonio, Estado, Usuario, Marca) "
                             "VALUES (?, ?, 0, ?, 0)"),
              {nome, patrimonio, usuario});
    return b.valor(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

qint64 Funcionario(comum::BancoDados& b, const QString& nome) {
    b.executa(QStringLiteral("INSERT INTO AlmoFunc (Nome, Marca) VALUES (?, 0)"), {nome});
    return b.valor(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

void Emprestimo(comum::BancoDados& b, qint64 bem, qint64 func, const char* saida, const char* volta = nullptr) {
    b.executa(QStringLiteral("INSERT INTO AlmoEntr (CodigoBens, CodigoFunc, DataEmprestimo, DataRetorno, "
                             "Funcionando, Marca) VALUES (?, ?, ?, ?, -1, 0)"),
              {bem, func, QString::fromLatin1(saida), volta ? QVariant(QString::fromLatin1(volta)) : QVariant()});
}

// Martelo "9" is stored before "10" and comes after it (asset numbers compare as text); the drill
// was lent and returned by Bruno and is out with Ana now; the level is out with an employee whose
// row was deleted since.
void Povoa(comum::BancoDados& b) {
    const qint64 ana = Funcionario(b, QStringLiteral("Ana D'Ávila"));
    const qint64 bruno = Funcionario(b, QStringLiteral("Bruno"));
    Bem(b, QStringLiteral("Martelo"), QStringLiteral("9"));
    Bem(b, QStringLiteral("Martelo"), QStringLiteral("10"));
    const qint64 furadeira = Bem(b, QStringLiteral("Furadeira"), QStringLiteral("F-1"), ana);
    Emprestimo(b, furadeira, bruno, "2009-07-01", "2009-07-10");
    Emprestimo(b, furadeira, ana, "2009-08-20");
    const qint64 nivel = Bem(b, QStringLiteral("Nível \\ laser"), QStringLiteral("N-1"), 99);
    Emprestimo(b, nivel, 99, "2009-08-28");
    Bem(b, QStringLiteral("Alicate"), QStringLiteral("A-1"));
}

std::unique_ptr<comum::Relatorio> Cria(comum::BancoDados& b, int numero, const QString& logo = {}) {
    return RelatoriosAlmox(b, logo)(numero);
}

comum::Documento Gera(comum::BancoDados& b, int numero, const QString& logo = {}) {
    auto r = Cria(b, numero, logo);
    comum::Documento d = r->gera();
    r->fecha();
    return d;
}

// The detail lines of a page: the texts below the column headings and above the page footer,
// four cells each by the column their box starts in.
QList<QStringList> Linhas(const comum::Documento& d, int pagina) {
    double topo = -1, fim = 1e9;
    for (const comum::Item& i : d.pagina(pagina).itens) {
        if (i.tipo != comum::TipoItem::Texto) continue;
        if (i.texto == QStringLiteral("Nome do Patrimônio")) topo = i.caixa.top();
        if (i.texto == QStringLiteral("Página")) fim = i.caixa.top();
    }
    if (topo < 0) return {};
    QMap<int, QStringList> porAltura;
    const double colunas[] = {1440 + 3402, 1440 + 7080, 1440 + 8504};
    for (const comum::Item& i : d.pagina(pagina).itens) {
        if (i.tipo != comum::TipoItem::Texto || i.caixa.top() <= topo + 1 || i.caixa.top() >= fim - 1) continue;
        QStringList& linha = porAltura[qRound(i.caixa.top())];
        if (linha.isEmpty()) linha = QStringList(4);
        const int c = int(std::upper_bound(std::begin(colunas), std::end(colunas), i.caixa.left()) - colunas);
        linha[c] = i.texto;
    }
    return porAltura.values();
}

QStringList L(const char* bem, const char* func, const char* saida = "", const char* volta = "") {
    return {QString::fromUtf8(bem), QString::fromUtf8(func), QString::fromLatin1(saida), QString::fromLatin1(volta)};
}

} // namespace

class TstAlmoxRelatorios : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void linhas_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QList<QStringList>>("esperadas");
        QTest::newRow("tools in use") << EmUso << "Relação de Ferramentas em Uso"
                                      << "Ferramentas em Uso"
                                      << QList<QStringList>{L("Furadeira", "Ana D'Ávila", "20-08-2009"),
                                                            L("Nível \\ laser", "", "28-08-2009")};
        QTest::newRow("all tools") << Todos << "Relação de Todos Patrimônios"
                                   << "Todos os Patrimônios"
                                   << QList<QStringList>{L("Alicate", "Duzerarivuza"),
                                                         L("Furadeira", "Bruno", "01-07-2009", "10-07-2009"),
                                                         L("Furadeira", "Ana D'Ávila", "20-08-2009"),
                                                         L("Martelo", "Duzerarivuza"),
                                                         L("Martelo", "Duzerarivuza"),
                                                         L("Nível \\ laser", "", "28-08-2009")};
    }
    void linhas() {
        QFETCH(int, numero);
        QFETCH(QString, titulo);
        QFETCH(QString, rotulo);
        QFETCH(QList<QStringList>, esperadas);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Povoa(*b);
        auto r = Cria(*b, numero);
        QCOMPARE(r->Caption, titulo);
        const comum::Documento d = r->gera();
        r->fecha();
        QVERIFY(!r->falhou());
        QCOMPARE(d.titulo(), titulo);
        QCOMPARE(d.paginas(), 1);
        QCOMPARE(Linhas(d, 0), esperadas);
        const QStringList t = d.textos(0);
        QVERIFY(t.contains(rotulo));
        QVERIFY(t.contains("Impresso: segunda-feira, 31 de agosto de 2009"));
        for (const char* c : {"Nome do Patrimônio", "Nome do Usuário", "Data Retirada", "Data Entrega"})
            QCOMPARE(t.count(QString::fromUtf8(c)), 1);
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        // One contents entry per line, by tool name; a backslash would open a level.
        QCOMPARE(d.marcadores().size(), esperadas.size());
        for (int i = 0; i < esperadas.size(); ++i)
            QCOMPARE(d.marcadores().at(i).texto, QString(esperadas.at(i).at(0)).replace('\\', '/'));
        QVERIFY(!RelatoriosAlmox(*b, {})(3));
        QVERIFY(!RelatoriosAlmox(*b, {})(0));
    }

    // Tools of one name follow their asset numbers as the database compares text, letter case aside;
    // each was lent on the day of its rank.
    void mesmoNomePorPatrimonio() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Funcionario(*b, QStringLiteral("Ana"));
        const struct {
            const char* patrimonio;
            const char* dia;
        } bens[] = {{"b-2", "2009-08-04"}, {"B-1", "2009-08-03"}, {"a-9", "2009-08-02"}, {"10", "2009-08-01"}};
        for (const auto& bem : bens)
            Emprestimo(*b, Bem(*b, QStringLiteral("Serra"), QString::fromLatin1(bem.patrimonio), ana), ana, bem.dia);
        for (int numero : {EmUso, Todos}) {
            QStringList datas;
            for (const QStringList& l : Linhas(Gera(*b, numero), 0))
                datas << l.at(2);
            QCOMPARE(datas, (QStringList{"01-08-2009", "02-08-2009", "03-08-2009", "04-08-2009"}));
        }
    }

    // Each list follows its view row by row, also where tools share a name and an asset number (or
    // have none): the in-use list as the in-use view, the all-tools list as the tools view. The
    // tools are lent in the reverse of their registration, each on a day of its own.
    void ordemDasVisoes() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Funcionario(*b, QStringLiteral("Ana"));
        QList<qint64> bens;
        for (const char* patrimonio : {"", "", "b-2", "B-1", "", "B-1"})
            bens << Bem(*b, QStringLiteral("Serra"), QString::fromLatin1(patrimonio), ana);
        bens << Bem(*b, QStringLiteral("Prumo"), QString(), ana);
        QMap<qint64, QString> diaDoBem;
        for (int i = int(bens.size()) - 1, dia = 1; i >= 0; --i, ++dia) {
            const QDate d(2009, 8, dia);
            Emprestimo(*b, bens.at(i), ana, qPrintable(d.toString(Qt::ISODate)));
            diaDoBem[bens.at(i)] = d.toString(QStringLiteral("dd-MM-yyyy"));
        }
        const auto diasDaVisao = [&](int visao, const char* coluna) {
            comum::Cursor c(*b, almox::FonteVisao(visao));
            QStringList dias;
            for (c.MoveFirst(); !c.EOF(); c.MoveNext())
                dias << diaDoBem.value(c.inteiro(QString::fromLatin1(coluna)));
            return dias;
        };
        const auto diasDoRelatorio = [&](int numero) {
            QStringList dias;
            for (const QStringList& l : Linhas(Gera(*b, numero), 0))
                dias << l.at(2);
            return dias;
        };
        const QStringList emUso = diasDaVisao(almox::EmUso, "CodigoBens");
        const QStringList todos = diasDaVisao(almox::Ferramentas, "Codigo");
        QCOMPARE(emUso.size(), bens.size());
        QVERIFY(emUso != todos);
        QCOMPARE(diasDoRelatorio(EmUso), emUso);
        QCOMPARE(diasDoRelatorio(Todos), todos);
    }

    // No rows: the message, a page with the header and footer, no lines and no contents.
    void vazio_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("comBens");
        QTest::newRow("in use, nothing lent") << EmUso << true;
        QTest::newRow("in use, no tools") << EmUso << false;
        QTest::newRow("all, no tools") << Todos << false;
    }
    void vazio() {
        QFETCH(int, numero);
        QFETCH(bool, comBens);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        if (comBens) {
            const qint64 f = Funcionario(*b, QStringLiteral("Ana"));
            const qint64 bem = Bem(*b, QStringLiteral("Trena"), QStringLiteral("T-1"));
            Emprestimo(*b, bem, f, "2009-08-01", "2009-08-02");
        }
        const comum::Documento d = Gera(*b, numero);
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Não tem nenhum registro"));
        QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Sem Registros"));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(comum::vb::Information));
        QCOMPARE(falsos.mensagens.ultima().botoes(), int(comum::vb::OKOnly));
        QCOMPARE(d.paginas(), 1);
        QVERIFY(Linhas(d, 0).isEmpty());
        QVERIFY(d.marcadores().isEmpty());
        const QStringList t = d.textos(0);
        QVERIFY(!t.contains("Nome do Patrimônio"));
        QVERIFY(t.contains("Impresso: segunda-feira, 31 de agosto de 2009"));
        QCOMPARE(t.mid(t.indexOf("Página")), (QStringList{"Página", "1", "de", "1"}));
    }

    // Five pages: every page has its headings and "Página n de 5", every line is inside the A4 page
    // with the left margin of an inch, and each line has its contents entry on its own page.
    void paginas() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        comum::Transacao t(*b);
        const qint64 f = Funcionario(*b, QStringLiteral("Funcionário de nome muito comprido, até a borda"));
        int linhas = 0;
        for (int i = 0; i < 105; ++i) {
            const qint64 bem =
                Bem(*b, QStringLiteral("Ferramenta %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("P%1").arg(i));
            Emprestimo(*b, bem, f, "2009-06-01", "2009-06-05");
            ++linhas;
            if (i % 3 == 0) continue;
            Bem(*b, QStringLiteral("Ferramenta %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Q%1").arg(i));
            ++linhas;
        }
        t.confirma();
        const comum::Documento d = Gera(*b, Todos);
        QCOMPARE(d.paginas(), 5);
        int vistas = 0;
        for (int p = 0; p < d.paginas(); ++p) {
            const QStringList texto = d.textos(p);
            QCOMPARE(texto.count("Nome do Patrimônio"), 1);
            QCOMPARE(texto.count("Todos os Patrimônios"), 1);
            QCOMPARE(texto.mid(texto.indexOf("Página")), (QStringList{"Página", QString::number(p + 1), "de", "5"}));
            vistas += int(Linhas(d, p).size());
            for (const comum::Item& i : d.pagina(p).itens) {
                QVERIFY2(i.caixa.left() >= 1440 - 1, qPrintable(i.texto));
                QVERIFY2(i.caixa.right() <= comum::LarguraA4 + 1, qPrintable(i.texto));
                QVERIFY2(i.caixa.top() >= 650 - 1, qPrintable(i.texto));
                QVERIFY2(i.caixa.bottom() <= comum::AlturaA4 - 650 + 1, qPrintable(i.texto));
            }
        }
        QCOMPARE(vistas, linhas);
        QCOMPARE(d.marcadores().size(), linhas);
        QCOMPARE(d.marcadores().first().pagina, 0);
        QCOMPARE(d.marcadores().last().pagina, 4);
        QCOMPARE(d.marcadores().last().texto, QStringLiteral("Ferramenta 104"));
    }

    // The logo when its file exists; without it the header is the same but for the picture.
    void logo() {
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Povoa(*b);
        const QString arquivo = dados.pasta() + QStringLiteral("Imagens/logo.bmp");
        QDir().mkpath(dados.pasta() + QStringLiteral("Imagens"));
        QImage imagem(120, 40, QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        QVERIFY(imagem.save(arquivo));
        const auto figuras = [](const comum::Documento& d) {
            int n = 0;
            for (const comum::Item& i : d.pagina(0).itens)
                if (i.tipo == comum::TipoItem::Figura && !i.figura.isNull()) ++n;
            return n;
        };
        const comum::Documento com = Gera(*b, EmUso, arquivo);
        const comum::Documento sem = Gera(*b, EmUso, dados.pasta() + QStringLiteral("Imagens/nada.bmp"));
        QCOMPARE(figuras(com), 1);
        QCOMPARE(figuras(sem), 0);
        QCOMPARE(com.textos(0), sem.textos(0));
    }

    // Through the launcher and the preview: a landscape printer is asked about once, the answer
    // decides the pages, and the printer is as it was once the preview has closed.
    void orientacao_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("deitada");
        QTest::newRow("portrait printer") << Todos << false << 0 << false;
        QTest::newRow("landscape, Yes") << EmUso << true << int(comum::vb::Yes) << false;
        QTest::newRow("landscape, No") << Todos << true << int(comum::vb::No) << true;
    }
    void orientacao() {
        QFETCH(int, numero);
        QFETCH(bool, paisagem);
        QFETCH(int, resposta);
        QFETCH(bool, deitada);
        comum::teste::InstalaFalsos falsos;
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Povoa(*b);
        const comum::Orientacao antes = comum::OrientacaoDaImpressora();
        const comum::Orientacao impressora = paisagem ? comum::Orientacao::Paisagem : comum::Orientacao::Retrato;
        comum::DefineOrientacaoDaImpressora(impressora);
        if (paisagem) falsos.mensagens.respostas << resposta;
        QString titulo;
        bool vistaDeitada = !deitada;
        int linhas = -1;
        comum::teste::QuandoModal([&](QWidget* w) {
            if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
                titulo = v->windowTitle();
                if (const comum::Documento* d = v->Visual()->documento()) {
                    vistaDeitada = d->tamanho().width() > d->tamanho().height();
                    linhas = int(Linhas(*d, 0).size());
                }
            }
            if (w) w->close();
        });
        comum::ImprimeRelatorio(numero, RelatoriosAlmox(*b, {}));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(titulo, numero == EmUso ? QStringLiteral("Relação de Ferramentas em Uso")
                                         : QStringLiteral("Relação de Todos Patrimônios"));
        QCOMPARE(vistaDeitada, deitada);
        QCOMPARE(linhas, numero == EmUso ? 2 : 6);
        QCOMPARE(falsos.mensagens.mostradas.size(), paisagem ? 1 : 0);
        if (paisagem) {
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Orientação do Papel"));
            QCOMPARE(falsos.mensagens.ultima().texto, comum::TextoPerguntaOrientacao());
        }
        QCOMPARE(comum::OrientacaoDaImpressora(), impressora);
        comum::DefineOrientacaoDaImpressora(antes);
    }
};

QTEST_MAIN(TstAlmoxRelatorios)
#include "tst_almox_relatorios.moc"
