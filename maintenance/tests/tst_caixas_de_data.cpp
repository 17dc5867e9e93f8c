// Every date box of every program is the suite's date field: each program's main window is built,
// the windows and dialogs its tools open are walked, each box that holds a date is found by what it
// shows of itself (a date style, a date mask, a name or a label that says "Data", a date in its
// text), and each must be the common date field and take the dates as an office types them. The
// same walk finds the dialogs whose Tab stops must all be boxes the clerk sees, and the amount boxes,
// each of which must show the widest amount (999.999.999.999,99 and its negative) whole.
#include "accounts/ui/Contas.h"
#include "bank/ui/Conciliacao.h"
#include "bank/ui/Controle.h"
#include "bank/ui/Periodo.h"
#include "bank/ui/Transacao.h"
#include "bank/tests/tst_janela_banco.h"
#include "cashbook/tests/tst_janela_livro.h"
#include "production/tests/tst_form_vedididu.h"
#include "cashbook/ui/Livro.h"
#include "cashbook/ui/PeriodoLivro.h"
#include "cashbook/ui/ProcLivro.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "maintenance/ui/Dadirurizi.h"
#include "maintenance/ui/DataLimite.h"
#include "mixes/ui/Mago.h"
#include "mixes/ui/Traco.h"
#include "payables/ui/DataEntregas.h"
#include "payables/ui/NovoForne.h"
#include "payables/ui/Principal.h"
#include "people/ui/Clientes.h"
#include "production/ui/FormVedididu.h"
#include "production/ui/ProcVedididu.h"
#include "production/ui/QdeFolhaRel.h"
#include "products/ui/NovaLinha.h"
#include "products/ui/Produtela.h"
#include "sales/ui/NovoCli.h"
#include "sales/ui/VendForm.h"
#include "testing/Campos.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Percurso.h"
#include "testing/Tabulacao.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/DataPeriodo.h"
#include "ui/ListaLinhas.h"
#include "ui/Paradas.h"
#include "ui/ProcurarFiltro.h"
#include "warehouse/ui/AlmoxaForm.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Fabrica = std::function<std::unique_ptr<QWidget>(comum::BancoDados&)>;

struct Janela {
    const char* programa;
    const char* nome;
    Fabrica fabrica;
    // A dialog its window makes and keeps: the window is built, the dialog of this class is walked.
    const char* dialogoDaJanela = nullptr;
};

// Loaded, and with `ativa` activated as the program starts it, so its edit tools are on.
template <class T> Fabrica Principal(bool ativa) {
    return [ativa](comum::BancoDados&) {
        auto j = std::make_unique<T>();
        if (j->Carrega() && ativa) {
            if constexpr (requires { j->Ativando(); }) j->Ativando();
        }
        return std::unique_ptr<QWidget>(std::move(j));
    };
}

template <class T> Fabrica Dialogo() {
    return [](comum::BancoDados&) { return std::unique_ptr<QWidget>(std::make_unique<T>()); };
}

template <class T> Fabrica DialogoDoBanco() {
    return [](comum::BancoDados& b) { return std::unique_ptr<QWidget>(std::make_unique<T>(b)); };
}

// Each program's main window, as its main.cpp builds it; its dialogs and other windows are found by
// running the tools of its command bar (comum::teste::PercorreJanelas). The menu program has no
// records and no dates.
QList<Janela> Principais(bool ativa = false) {
    return {
        {"Duvavoza", "Clientes", Principal<pessoas::Clientes>(ativa)},
        {"Produtos", "Produtela", Principal<produtos::Produtela>(ativa)},
        {"Deviro", "Traco", Principal<tracos::Traco>(ativa)},
        {"Rezove", "VendForm", Principal<vendas::VendForm>(ativa)},
        {"Vedididu", "FormVedididu", Principal<producao::FormVedididu>(ativa)},
        {"Tesmira", "Principal", Principal<pagar::Principal>(ativa)},
        {"Contas", "Contas", Principal<contas::Contas>(ativa)},
        {"Ordalim", "Livro", Principal<caixa::Livro>(ativa)},
        {"Quiroza", "Controle", Principal<banco::Controle>(ativa)},
        {"Duzerarivuza", "AlmoxaForm", Principal<almox::AlmoxaForm>(ativa)},
        {"Dadirurizi", "Dadirurizi", Principal<manut::Dadirurizi>(ativa)},
    };
}

// The dialogs no tool opens, built on their own.
QList<Janela> ForaDosMenus() {
    return {
        // Opened by the save of a product whose line is new, and saves are left out of the walk.
        {"Produtos", "NovaLinha", Dialogo<produtos::NovaLinha>()},
        // The maintenance window's commands are areas of its picture, not a command bar.
        {"Dadirurizi", "DataLimite", Dialogo<manut::DataLimite>()},
        // Opened by buttons and boxes inside the windows, not by a tool.
        {"Deviro", "Mago", [](comum::BancoDados&) { return std::unique_ptr<QWidget>(new tracos::Mago(nullptr)); }},
        {"Vedididu", "QdeFolhaRel", Dialogo<producao::QdeFolhaRel>()},
        {"Tesmira", "DataEntregas", Dialogo<pagar::DataEntregas>()},
        // The quick entries open from the record's name boxes and, on the blank fixture, from no tool.
        {"Rezove", "NovoCli",
         [](comum::BancoDados&) {
             auto j = std::make_unique<vendas::VendForm>();
             j->Carrega();
             vendas::NovoCliDe(*j);
             return std::unique_ptr<QWidget>(std::move(j));
         },
         "vendas::NovoCli"},
        {"Tesmira", "NovoForne",
         [](comum::BancoDados& b) {
             auto j = std::make_unique<pagar::Principal>();
             j->Carrega();
             pagar::NovoForneDe(j.get(), b);
             return std::unique_ptr<QWidget>(std::move(j));
         },
         "pagar::NovoForne"},
        // Their tools are off on the blank fixture: no bank account, no cash-book entry to search.
        {"Ordalim", "PeriodoLivro", DialogoDoBanco<caixa::PeriodoLivro>()},
        {"Ordalim", "ProcLivro", Dialogo<caixa::ProcLivro>()},
        {"Quiroza", "Transacao", Dialogo<banco::Transacao>()},
        {"Quiroza", "Conciliacao", Dialogo<banco::Conciliacao>()},
        {"Quiroza", "Periodo", DialogoDoBanco<banco::Periodo>()},
        // Its value box follows the field chosen in it; it is opened on a date field below.
        {"comum", "ProcurarFiltro", Dialogo<comum::ProcurarFiltro>()},
    };
}

QString SemAtalho(QString t) {
    return t.remove(QLatin1Char('&')).trimmed();
}

bool RotuloDeData(const QLabel* l) {
    return SemAtalho(l->text()).startsWith(QStringLiteral("data"), Qt::CaseInsensitive);
}

// A label that names the box: its buddy, one just above its left edge, or one just before it.
bool TemRotuloDeData(const QWidget* caixa) {
    const QWidget* pai = caixa->parentWidget();
    if (!pai) return false;
    const QRect c = caixa->geometry();
    for (const QLabel* l : pai->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!RotuloDeData(l)) continue;
        if (l->buddy() == caixa || (l->buddy() && caixa->isAncestorOf(l->buddy()))) return true;
        const QRect r = l->geometry();
        const bool acima = r.bottom() <= c.top() + 2 && c.top() - r.bottom() <= 14 && qAbs(r.left() - c.left()) <= 12;
        const bool antes =
            qAbs(r.center().y() - c.center().y()) <= 6 && r.right() <= c.left() + 2 && c.left() - r.right() <= 24;
        if (acima || antes) return true;
    }
    return false;
}

bool TextoDeData(const QString& t) {
    static const QRegularExpression data(QStringLiteral("^\\d{2}[-/]\\d{2}[-/]\\d{4}$"));
    return data.match(t.trimmed()).hasMatch();
}

// The entry boxes that hold a date, found in the window and its children.
QList<QWidget*> CaixasDeData(QWidget* raiz) {
    QList<QWidget*> achadas;
    static const QRegularExpression nomeDeData(QStringLiteral("^Data(s?\\d*|[A-Z].*)$"));
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        const QString nome = w->objectName();
        if (auto* c = qobject_cast<comum::CaixaEntrada*>(w)) {
            if (c->estilo() == comum::CaixaEntrada::Data || nomeDeData.match(nome).hasMatch() || TemRotuloDeData(c) ||
                TextoDeData(c->editor()->text()))
                achadas << c;
            continue;
        }
        if (qobject_cast<QDateEdit*>(w) || qobject_cast<QDateTimeEdit*>(w)) {
            achadas << w;
            continue;
        }
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e) continue;
        // The editing part of a composite box is the box's own.
        const QWidget* pai = e->parentWidget();
        if (qobject_cast<const comum::CaixaEntrada*>(pai) || qobject_cast<const QComboBox*>(pai) ||
            qobject_cast<const QAbstractSpinBox*>(pai))
            continue;
        const QString mascara = e->inputMask();
        if (mascara.startsWith(QStringLiteral("99-99")) || mascara.startsWith(QStringLiteral("00-00")) ||
            mascara.startsWith(QStringLiteral("99/99")) || mascara.startsWith(QStringLiteral("00/00")) ||
            nomeDeData.match(nome).hasMatch() || TemRotuloDeData(e) || TextoDeData(e->text()))
            achadas << e;
    }
    return achadas;
}

QString Nome(const QWidget* w) {
    QStringList partes;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty()) partes.prepend(p->objectName());
    return partes.join(QLatin1Char('/'));
}

// The box and the frames around it made typable for the test, whatever the window's mode.
void Destrava(comum::CampoData* c) {
    for (QWidget* p = c; p; p = p->parentWidget())
        p->setEnabled(true);
    c->DefineTravada(false);
    c->DefinePermiteDigitar(true);
}

// Every row of every table, to show that a refused save wrote nothing.
QStringList Linhas(comum::BancoDados& b) {
    QStringList tabelas;
    for (QSqlQuery t = b.consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")); t.next();)
        tabelas << t.value(0).toString();
    QStringList linhas;
    for (const QString& tabela : std::as_const(tabelas)) {
        QSqlQuery q = b.consulta(QStringLiteral("SELECT * FROM \"%1\"").arg(tabela));
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            linhas << tabela + QStringLiteral(": ") + valores.join(QLatin1Char('|'));
        }
    }
    linhas.sort();
    return linhas;
}

// The page of every tab control around the box turned to it, as the clerk turns to type there.
void MostraPagina(QWidget* c) {
    for (QWidget* p = c; p && !p->isWindow(); p = p->parentWidget())
        if (auto* pasta = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (pasta->indexOf(p) >= 0) pasta->setCurrentWidget(p);
    QApplication::processEvents();
}

// Runs `acao` in the window; each modal dialog it opens is closed and named in the answer.
QStringList Executa(QWidget& janela, const std::function<void()>& acao) {
    QStringList abertos;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == &janela) return;
        abertos << comum::teste::NomeDaJanela(m);
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
    });
    vigia.start();
    acao();
    QApplication::processEvents();
    vigia.stop();
    return abertos;
}

// A tool of the window run as above.
QStringList Dispara(QWidget& janela, comum::BarraComandos& barra, const QString& id) {
    return Executa(janela, [&] { barra.Acao(id)->trigger(); });
}

// Impossible, short, out of range and half typed.
const char* const DatasRuins[] = {"31022026", "3102", "25/13/2026", "25-12-"};

// In each date box the clerk can type in now, each bad date typed and the save run: it must write
// nothing, say "Data inválida" naming the text, and leave the focus on the box.
// `grava` runs the save; `editando` tells that the edit is still open.
QStringList GravaComDatasRuins(QWidget& janela, const std::function<void()>& grava,
                               const std::function<bool()>& editando, const QString& onde,
                               comum::teste::MensagensFalsas& mensagens, QStringList& vistas) {
    QStringList falhas;
    janela.activateWindow();
    (void)QTest::qWaitForWindowActive(&janela);
    for (QWidget* w : CaixasDeData(&janela)) {
        auto* c = qobject_cast<comum::CampoData*>(w);
        if (!c || c->window() != &janela) continue; // a box of another kind is the walk's failure
        MostraPagina(c);
        if (!c->isVisible() || !c->isEnabled() || c->editor()->isReadOnly()) continue;
        const QString guardado = c->editor()->text();
        vistas << onde + QStringLiteral(": ") + Nome(c);
        for (const char* ruim : DatasRuins) {
            const QString caso =
                onde + QStringLiteral(": ") + Nome(c) + QStringLiteral(" \"") + QLatin1String(ruim) + QLatin1Char('"');
            if (!editando()) {
                falhas << caso + QStringLiteral(": the save is off");
                return falhas;
            }
            const QStringList antes = Linhas(*comum::programa().banco);
            // As the clerk types over what the box shows when it takes the focus.
            c->editor()->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            c->DefineTexto(QString());
            QTest::keyClicks(c->editor(), QString::fromLatin1(ruim));
            const QString digitado = c->editor()->text();
            if (digitado != QString::fromLatin1(ruim).replace(QLatin1Char('/'), QLatin1Char('-'))) {
                falhas << caso + QStringLiteral(" shows ") + digitado;
                c->DefineTexto(guardado);
                break;
            }
            const qsizetype n = mensagens.mostradas.size();
            const QStringList abertos = Executa(janela, grava);
            QWidget* foco = QApplication::focusWidget();
            QString falha;
            if (Linhas(*comum::programa().banco) != antes)
                falha = QStringLiteral("wrote to the database");
            else if (!abertos.isEmpty())
                falha = QStringLiteral("opened ") + abertos.join(QStringLiteral(", "));
            else if (mensagens.mostradas.size() == n)
                falha = QStringLiteral("said nothing");
            else if (const auto& m = mensagens.mostradas.at(n);
                     m.titulo != QStringLiteral("Data inválida") || !m.texto.contains(QLatin1Char('"') + digitado + QLatin1Char('"')))
                falha = QStringLiteral("said ") + m.titulo + QStringLiteral(": ") + m.texto.simplified();
            else if (foco != c->editor())
                falha = QStringLiteral("left the focus on ") + (foco ? comum::teste::CaminhoDe(foco) : QStringLiteral("nothing"));
            c->DefineTexto(guardado);
            if (!falha.isEmpty()) {
                falhas << caso + QStringLiteral(" ") + falha;
                break;
            }
        }
    }
    return falhas;
}

// The button that takes a dialog's entry: its default button, else the one captioned "OK".
QPushButton* BotaoDeAceite(QWidget& dialogo) {
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialogo.findChildren<QPushButton*>()) {
        if (b->window() != &dialogo || !b->isVisible() || !b->isEnabled()) continue;
        if (b->isDefault()) return b;
        if (SemAtalho(b->text()).compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0) ok = b;
    }
    return ok;
}

// A dialog without a command bar: its accepting button is its save, and the dialog stays open
// while the entry is refused.
QStringList ConfereAceite(QWidget& dialogo, const QString& onde, comum::teste::MensagensFalsas& mensagens,
                          QStringList& vistas) {
    // The period picker saves nothing: its OK checks the period with messages of its own.
    QPushButton* ok = qobject_cast<comum::DataPeriodo*>(&dialogo) ? nullptr : BotaoDeAceite(dialogo);
    if (!ok) return {};
    QPointer<QWidget> vivo(&dialogo);
    return GravaComDatasRuins(
        dialogo, [ok] { ok->click(); }, [vivo] { return vivo && vivo->isVisible(); }, onde, mensagens, vistas);
}

// A window with a save, in each of its registers (the two-state tools of its "Visualizar" menu): in
// the edit it is in, or in each edit its tools open (each cancelled after). `vistas` gets each box
// saved with bad dates.
QStringList ConfereGravacoes(QWidget& janela, const QString& onde, comum::teste::MensagensFalsas& mensagens,
                             QStringList& vistas) {
    comum::BarraComandos* barra = nullptr;
    for (comum::BarraComandos* b : janela.findChildren<comum::BarraComandos*>())
        if (auto* dono = qobject_cast<QWidget*>(b->parent()); !barra && dono && dono->window() == &janela) barra = b;
    const QString gravar = QStringLiteral("ID_Gravar");
    if (!barra && qobject_cast<QDialog*>(&janela)) return ConfereAceite(janela, onde, mensagens, vistas);
    if (!barra || !barra->Acao(gravar)) return {};
    const auto grava = [barra, gravar] { barra->Acao(gravar)->trigger(); };
    const auto editando = [barra, gravar] { return barra->Disponivel(gravar); };
    if (editando()) return GravaComDatasRuins(janela, grava, editando, onde, mensagens, vistas);
    QStringList registros;
    if (QAction* visualizar = barra->Acao(QStringLiteral("ID_Visualizar")); visualizar && visualizar->menu())
        for (const QString& id : barra->Ids())
            if (QAction* a = barra->Acao(id); a && a->isCheckable() && visualizar->menu()->actions().contains(a))
                registros << id;
    QString antes;
    for (const QString& id : std::as_const(registros))
        if (barra->Estado(id)) antes = id;
    if (registros.isEmpty()) registros << QString();
    QStringList falhas;
    for (const QString& registro : std::as_const(registros)) {
        if (!registro.isEmpty()) {
            if (!barra->Disponivel(registro)) continue;
            if (!barra->Estado(registro)) barra->DefineEstado(registro, true);
            QApplication::processEvents();
        }
        for (const QString& estado : {QStringLiteral("ID_Alterar"), QStringLiteral("ID_Incluir"), QStringLiteral("ID_Novo")}) {
            if (!barra->Disponivel(estado)) continue;
            Dispara(janela, *barra, estado);
            const QString aqui = onde + (registro.isEmpty() ? QString() : QLatin1Char(' ') + registro) +
                                 QLatin1Char(' ') + estado;
            if (editando()) falhas << GravaComDatasRuins(janela, grava, editando, aqui, mensagens, vistas);
            if (barra->Disponivel(QStringLiteral("ID_Cancelar"))) Dispara(janela, *barra, QStringLiteral("ID_Cancelar"));
        }
    }
    if (!antes.isEmpty() && !barra->Estado(antes)) {
        barra->DefineEstado(antes, true);
        QApplication::processEvents();
    }
    return falhas;
}

// Rows for the edits that need them, showing stored dates: bank accounts with their movements,
// cash-book entries, sales with fabrication orders and production reports, a mix.
void Movimento(comum::BancoDados& b) {
    teste::RegistroBanco(b);
    teste::LivroMarco(b);
    teste::DadosPadrao(b);
    b.executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoVariante, Plantao, Fator, Volumetrico, Dosagem, "
              "Textura, Destino, DataDuvavoza, DataCotacao) VALUES ('Alfa', 1, 0, -1, '60', 0, 0, 0, 0, '2009-03-02', "
              "'2009-03-05')");
}

} // namespace

class TstCaixasDeData : public QObject {
    Q_OBJECT

    comum::teste::InstalaFalsos falsos_;
    comum::teste::PastaDadosTeste dados_;

private Q_SLOTS:
    // Some windows let go of the database or open their own: each starts on the fixture again.
    void init() { dados_.usaNoPrograma(); }

    // Every window each main window opens, walked from its command bar: its date boxes, and its
    // amount boxes with the widest amount.
    void cada_data() {
        QTest::addColumn<int>("janela");
        const QList<Janela> janelas = Principais();
        for (int i = 0; i < janelas.size(); ++i)
            QTest::newRow(janelas[i].programa) << i;
    }
    void cada() {
        QFETCH(int, janela);
        const Janela j = Principais().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        auto* principal = qobject_cast<QMainWindow*>(w.get());
        QVERIFY(principal);
        QStringList falhas;
        QStringList visitadas;
        int valores = 0;
        comum::teste::PercorreJanelas(*principal, QString::fromLatin1(j.programa),
                                      [&](QWidget& janela, const QString& onde) {
                                          visitadas << onde;
                                          falhas << ConfereJanela(janela, onde);
                                          falhas << ConfereValores(janela, onde, valores);
                                      });
        qInfo("%s\n%d caixas de valor", qPrintable(visitadas.join(QLatin1Char('\n'))), valores);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // A bad date in any box refuses every save the walk finds, writing nothing. With rows, the
    // walk also finds the boxes by the stored dates they show, and each must be the date field.
    void gravacao_data() { cada_data(); }
    void gravacao() {
        QFETCH(int, janela);
        const Janela j = Principais(true).at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        // A folder of its own: the rows are written once for each window.
        comum::teste::PastaDadosTeste dados;
        Movimento(dados.usaNoPrograma());
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        auto* principal = qobject_cast<QMainWindow*>(w.get());
        QVERIFY(principal);
        QStringList falhas;
        QStringList vistas;
        comum::teste::PercorreJanelas(*principal, QString::fromLatin1(j.programa),
                                      [&](QWidget& janela, const QString& onde) {
                                          falhas << ConfereGravacoes(janela, onde, falsos_.mensagens, vistas);
                                          falhas << ConfereJanela(janela, onde);
                                      });
        vistas.removeDuplicates();
        qInfo("%s", qPrintable(vistas.join(QLatin1Char('\n'))));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // No hidden Tab stop in any dialog the walk finds (the main windows have their own test each).
    void paradas_data() { cada_data(); }
    void paradas() {
        QFETCH(int, janela);
        const Janela j = Principais().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        comum::InstalaParadasDosDialogos();
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        auto* principal = qobject_cast<QMainWindow*>(w.get());
        QVERIFY(principal);
        QStringList ruins;
        comum::teste::PercorreJanelas(
            *principal, QString::fromLatin1(j.programa),
            [&](QWidget& janela, const QString& onde) { ruins << comum::teste::ParadasRuins(janela, onde); });
        QVERIFY2(ruins.isEmpty(), qPrintable(ruins.join(QLatin1Char('\n'))));
    }

    // The dialogs no tool reaches.
    void foraDosMenus_data() {
        QTest::addColumn<int>("janela");
        const QList<Janela> janelas = ForaDosMenus();
        for (int i = 0; i < janelas.size(); ++i)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(janelas[i].programa), QLatin1String(janelas[i].nome))))
                << i;
    }
    void foraDosMenus() {
        QFETCH(int, janela);
        const Janela j = ForaDosMenus().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        if (auto* procura = qobject_cast<comum::ProcurarFiltro*>(w.get())) {
            // Its value box follows the field: open it on a date field and walk it while it is up.
            comum::DefinicaoProcura def;
            def.tabela = QStringLiteral("Ordalim");
            def.campos = {comum::CampoProcuraData(QStringLiteral("Data"), QStringLiteral("Data"))};
            QList<QWidget*> achadas;
            QTimer::singleShot(0, procura, [&] {
                achadas = CaixasDeData(procura);
                procura->reject();
            });
            procura->Abre(*comum::programa().banco, def, QStringLiteral("Livro"));
            QVERIFY(!achadas.isEmpty());
            for (QWidget* c : achadas)
                if (c->isVisibleTo(procura)) QVERIFY2(qobject_cast<comum::CampoData*>(c), qPrintable(Nome(c)));
            return;
        }
        QWidget* alvo = w.get();
        if (j.dialogoDaJanela)
            for (QDialog* d : w->findChildren<QDialog*>())
                if (qstrcmp(d->metaObject()->className(), j.dialogoDaJanela) == 0) alvo = d;
        QVERIFY(alvo != w.get() || !j.dialogoDaJanela);
        alvo->show();
        QStringList falhas = ConfereJanela(*alvo, QLatin1String(j.nome));
        // A dialog's save; the windows with a command bar are saved in the walk above, with the
        // rows their edits need.
        QStringList vistas;
        if (qobject_cast<QDialog*>(alvo) && !alvo->findChild<comum::BarraComandos*>())
            falhas << ConfereAceite(*alvo, QLatin1String(j.nome), falsos_.mensagens, vistas);
        qInfo("%s", qPrintable(vistas.join(QLatin1Char('\n'))));
        alvo->show();
        int valores = 0;
        falhas << ConfereValores(*alvo, QLatin1String(j.nome), valores);
        comum::InstalaParadasDosDialogos();
        falhas << comum::teste::ParadasRuins(*alvo, QLatin1String(j.nome));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // Every list a window offers that holds names the database stores is read when it opens: a row
    // another program adds is offered without a restart. Found by what the lists hold after the
    // load: a list whose every entry is a text some table stores, and that has no reader.
    void listasLidasAoAbrir_data() { cada_data(); }
    void listasLidasAoAbrir() {
        QFETCH(int, janela);
        const Janela j = Principais().at(janela);
        comum::programa().identidade.executavel = QString::fromLatin1(j.programa);
        // A row in each registry the lists are read from, beside the blank database's own.
        comum::BancoDados& b = *comum::programa().banco;
        b.executa("INSERT INTO Cidades (Nome, Estado, Marca) VALUES ('Cidade Um', 'SP', 0)");
        for (int tipo = 0; tipo < 4; ++tipo)
            b.executa("INSERT INTO Clientes (Tipo, Nome, Marca) VALUES (?, ?, 0)",
                      {tipo, QStringLiteral("Pessoa %1").arg(tipo)});
        b.executa("INSERT INTO BancosContas (Descricao) VALUES ('Banco Um - c/c 1')");
        b.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Linha Um', 0)");
        b.executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto) "
                  "SELECT MAX(CodigoLinha), 'Produto Um', 1, 0 FROM Linhas");
        b.executa("INSERT INTO Deviro (NomeTraco, Plantao) VALUES ('Traço Um', -1)");
        b.executa("INSERT INTO AlmoFunc (Nome, Marca) VALUES ('Funcionário Um', 0)");
        b.executa("INSERT INTO AlmoBens (Nome, CodigoPatrimonio, Estado, Usuario, Marca) "
                  "VALUES ('Ferramenta Um', 'F-1', 0, 0, 0)");
        const QSet<QString> guardados = TextosGuardados(b);
        std::unique_ptr<QWidget> w = j.fabrica(*comum::programa().banco);
        auto* principal = qobject_cast<QMainWindow*>(w.get());
        QVERIFY(principal);
        QStringList falhas;
        comum::teste::PercorreJanelas(
            *principal, QString::fromLatin1(j.programa), [&](QWidget& janela, const QString& onde) {
                for (auto* c : janela.findChildren<comum::CaixaEntrada*>()) {
                    if (c->TemLeitura() || c->Quantidade() == 0) continue;
                    bool todos = true;
                    for (int i = 1; i <= c->Quantidade() && todos; ++i)
                        todos = guardados.contains(c->Item(i).trimmed());
                    if (todos)
                        falhas << QStringLiteral("%1: %2 (%3 entries) is not read when it opens")
                                      .arg(onde, Nome(c))
                                      .arg(c->Quantidade());
                }
            });
        falhas.removeDuplicates();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

private:
    // The amount boxes: number fields whose format groups thousands and keeps the cents, and the
    // lists' columns of that format. Each takes the widest amount and its negative (where its range
    // allows them) and shows them whole.
    static QStringList ConfereValores(QWidget& janela, const QString& onde, int& caixas) {
        QStringList falhas;
        for (comum::CampoNumero* c : janela.findChildren<comum::CampoNumero*>()) {
            const QString f = c->Formato().section(QLatin1Char(';'), 0, 0);
            if (!f.contains(QLatin1Char(',')) || !f.contains(QStringLiteral(".00"))) continue;
            ++caixas;
            const comum::Moeda antes = c->ValorMoeda();
            const bool vazio = c->EstaVazio();
            for (const qint64 v : {qint64(9999999999999900), qint64(-9999999999999900)}) {
                if (!c->DefineValor(comum::Moeda::deDezMilesimos(v))) continue;
                QStyleOptionFrame opcao;
                opcao.initFrom(c);
                opcao.lineWidth = c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, c) : 0;
                const QRect area = c->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, c);
                const double largura = QFontMetricsF(c->font()).horizontalAdvance(c->text());
                if (largura > area.width() - 4)
                    falhas << QStringLiteral("%1: %2 mostra \"%3\" em %4 px de %5")
                                  .arg(onde, Nome(c), c->text())
                                  .arg(largura, 0, 'f', 1)
                                  .arg(area.width() - 4);
            }
            if (vazio)
                c->Limpa();
            else
                c->DefineValor(antes);
        }
        // The labels that show an amount hold the widest one in its place.
        static const QRegularExpression quantia(QStringLiteral("-?\\d{1,3}(\\.\\d{3})*,\\d{2}(?!\\d)"));
        for (QLabel* l : janela.findChildren<QLabel*>()) {
            QString texto = l->text();
            if (l->wordWrap() || l->textFormat() == Qt::RichText || !quantia.match(texto).hasMatch()) continue;
            ++caixas;
            texto.replace(quantia, QStringLiteral("-999.999.999.999,99"));
            const double largura = QFontMetricsF(l->font()).horizontalAdvance(texto);
            const int cabe = l->contentsRect().width() - 2 * l->margin() - 2 * l->indent() * (l->indent() > 0);
            if (largura > cabe)
                falhas << QStringLiteral("%1: %2 não cabe \"%3\" (%4 px de %5)")
                              .arg(onde, Nome(l), texto)
                              .arg(largura, 0, 'f', 1)
                              .arg(cabe);
        }
        // The amount columns of the lists: a row holding the widest amount shows it whole.
        for (comum::ListaLinhas* l : janela.findChildren<comum::ListaLinhas*>()) {
            const QList<comum::ColunaLista> colunas = l->Colunas();
            for (int k = 0; k < colunas.size(); ++k) {
                const QString f = colunas[k].formato.section(QLatin1Char(';'), 0, 0);
                // A column the list does not show (hidden, or in no block of two-line rows) is skipped.
                const bool mostrada = !l->isColumnHidden(k) || l->LarguraTextoCelula(k) > 0;
                if (!mostrada || !f.contains(QLatin1Char(',')) || !f.contains(QStringLiteral(".00"))) continue;
                ++caixas;
                for (const char* valor : {"999999999999,99", "-999999999999,99"}) {
                    QStringList celulas(k + 1, QString());
                    celulas[k] = QString::fromLatin1(valor);
                    const int linha = l->InsertRow(celulas.join(QLatin1Char('\t')));
                    const QString texto = l->model()->index(linha, k).data(Qt::DisplayRole).toString();
                    const double largura = QFontMetricsF(l->FonteDaCelula(linha, k)).horizontalAdvance(texto);
                    if (largura > l->LarguraTextoCelula(k))
                        falhas << QStringLiteral("%1: %2, coluna \"%3\" mostra \"%4\" em %5 px de %6")
                                      .arg(onde, Nome(l), colunas[k].titulo, texto)
                                      .arg(largura, 0, 'f', 1)
                                      .arg(l->LarguraTextoCelula(k));
                    l->RemoveRow(linha);
                }
            }
        }
        return falhas;
    }

    // Every text the database stores, trimmed.
    static QSet<QString> TextosGuardados(comum::BancoDados& b) {
        QSet<QString> textos;
        QStringList tabelas;
        for (QSqlQuery q = b.consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")); q.next();)
            tabelas << q.value(0).toString();
        for (const QString& t : tabelas)
            for (QSqlQuery q = b.consulta(QStringLiteral("SELECT * FROM \"%1\"").arg(t)); q.next();)
                for (int k = 0; k < q.record().count(); ++k)
                    if (q.value(k).typeId() == QMetaType::QString) textos.insert(q.value(k).toString().trimmed());
        textos.remove(QString());
        return textos;
    }

    // Every box of the window that holds a date is the date field and takes the typed forms.
    static QStringList ConfereJanela(QWidget& janela, const QString& onde) {
        QStringList falhas;
        for (QWidget* c : CaixasDeData(&janela)) {
            auto* campo = qobject_cast<comum::CampoData*>(c);
            if (!campo)
                falhas << QStringLiteral("%1: %2 (%3) is no date field")
                              .arg(onde, Nome(c), QLatin1String(c->metaObject()->className()));
            else if (const QString f = ConfereDigitacao(campo); !f.isEmpty())
                falhas << onde + QStringLiteral(": ") + f;
        }
        return falhas;
    }

    // The typed forms of a date, and the bad ones kept as typed and marked; the first failure.
    static QString ConfereDigitacao(comum::CampoData* c) {
        Destrava(c);
        struct Caso {
            const char* teclas;
            const char* mostrado; // after the box is left
            bool data;
        };
        static const Caso casos[] = {
            {"29122026", "29-12-2026", true},   {"291226", "29-12-2026", true},      {"29/12/2026", "29-12-2026", true},
            {"29-12-2026", "29-12-2026", true}, {"29-12-26", "29-12-2026", true},    {"29a12x2026", "29-12-2026", true},
            {"29022027", "29022027", false},    {"2--12-2026", "2--12-2026", false},
        };
        QString falha;
        for (const Caso& k : casos) {
            c->DefineTexto(QString());
            QTest::keyClicks(c->editor(), QString::fromLatin1(k.teclas));
            comum::teste::PerdeFoco(c->editor());
            const QString nome = Nome(c) + QStringLiteral(" ") + QString::fromLatin1(k.teclas);
            // "29a12x2026": the letters are refused at the box.
            if (c->editor()->text() != QString::fromLatin1(k.mostrado))
                falha = nome + QStringLiteral(" shows ") + c->editor()->text();
            else if (c->Data().isValid() != k.data || (k.data && c->Data() != QDate(2026, 12, 29)))
                falha = nome + QStringLiteral(" gives ") + c->Data().toString(Qt::ISODate);
            else if (c->Marcada() == k.data)
                falha = nome + (k.data ? QStringLiteral(" is marked") : QStringLiteral(" is not marked"));
            if (!falha.isEmpty()) break;
        }
        c->DefineTexto(QString());
        return falha;
    }
};

QTEST_MAIN(TstCaixasDeData)
#include "tst_caixas_de_data.moc"
