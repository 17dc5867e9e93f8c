#include "ServicosReais.h"
#include "core/Caminhos.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSoundEffect>
#include <QSpacerItem>
#include <QTranslator>
#include <QUrl>
#include <QWhatsThis>

namespace comum {

QString TextoParaTela(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (t.at(i) == u'-' && t.at(i - 1).isLetterOrNumber() && t.at(i + 1).isLetterOrNumber())
            t[i] = QChar(0x2011); // non-breaking hyphen
    return t;
}

int LarguraParaTitulo(const QString& titulo) {
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    // the window manager's icon, its three buttons and its margins beside the caption
    constexpr int Decoracao = 160;
    return QFontMetrics(fonte).horizontalAdvance(titulo) + Decoracao;
}

namespace {

class LarguraDosDialogos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show && evento->type() != QEvent::WindowTitleChange) return false;
        auto* dialogo = qobject_cast<QDialog*>(objeto);
        if (!dialogo || !dialogo->isWindow() || dialogo->windowTitle().isEmpty()) return false;
        if (evento->type() == QEvent::WindowTitleChange && !dialogo->isVisible()) return false;
        Alarga(dialogo);
        return false;
    }

private:
    static void Alarga(QDialog* dialogo) {
        const int largura = LarguraParaTitulo(dialogo->windowTitle());
        const int antes = dialogo->width();
        if (antes >= largura) return;
        // Centred on the designed width, however often the dialog grows: one that sets its own
        // width again and grows once more keeps its controls where they are.
        if (!dialogo->layout()) {
            const QVariant desenho = dialogo->property("larguraDesenhada");
            if (!desenho.isValid()) dialogo->setProperty("larguraDesenhada", antes);
            const int desvio = (largura - (desenho.isValid() ? desenho.toInt() : antes)) / 2;
            const int feito = dialogo->property("desvioParaTitulo").toInt();
            dialogo->setProperty("desvioParaTitulo", desvio);
            for (QWidget* filho : dialogo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!filho->isWindow()) filho->move(filho->x() + desvio - feito, filho->y());
        }
        if (dialogo->minimumWidth() == dialogo->maximumWidth())
            dialogo->setFixedWidth(largura);
        else {
            dialogo->setMinimumWidth(largura);
            dialogo->resize(largura, dialogo->height());
        }
    }
};

} // namespace

void InstalaLarguraDosDialogos() {
    static QPointer<LarguraDosDialogos> filtro;
    if (filtro || !qApp) return;
    filtro = new LarguraDosDialogos(qApp);
    qApp->installEventFilter(filtro);
}

QString PaginaAjuda(const QString& arquivoAjuda, int contexto) {
    QString pasta = arquivoAjuda;
    pasta.replace('\\', '/');
    if (pasta.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)) pasta.chop(4);
    const QString pagina = contexto == 0 ? QStringLiteral("index.html") : QString::number(contexto) + ".html";
    const QString caminho = JuntaCaminho(pasta + '/', pagina);
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

namespace {

// A box shown while a program loads would stand over the start-up picture, which stays on top:
// under X11 such a box is never painted, so the question could not be read. The picture goes
// away for good; the main window takes its place when the load ends.
QWidget* JanelaAtiva() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen) w->hide();
    if (QWidget* ativa = QApplication::activeWindow()) return ativa;
    return nullptr;
}

// The width the box needs for its longest line beside its icon, up to two thirds of the screen.
int LarguraDasLinhas(const QMessageBox& caixa) {
    const QFontMetrics medida(caixa.font());
    int maior = 0;
    for (const QString& linha : caixa.text().split(u'\n'))
        maior = qMax(maior, medida.horizontalAdvance(linha));
    const QScreen* tela = caixa.screen() ? caixa.screen() : QGuiApplication::primaryScreen();
    const int limite = tela ? tela->availableGeometry().width() * 2 / 3 : 800;
    // the icon, its gap and the box's margins
    constexpr int AoLado = 110;
    return qMin(maior + AoLado, limite);
}

QString TituloPadrao(const QString& titulo) {
    return titulo.isEmpty() ? programa().identidade.titulo : titulo;
}

class MensagensReais : public Mensagens {
public:
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        QMessageBox caixa(JanelaAtiva());
        caixa.setWindowTitle(TituloPadrao(titulo));
        caixa.setText(TextoParaTela(texto));
        switch (estilo & 0x70) {
        case vb::Critical:
            caixa.setIcon(QMessageBox::Critical);
            break;
        case vb::Question:
            caixa.setIcon(QMessageBox::Question);
            break;
        case vb::Exclamation:
            caixa.setIcon(QMessageBox::Warning);
            break;
        case vb::Information:
            caixa.setIcon(QMessageBox::Information);
            break;
        default:
            caixa.setIcon(QMessageBox::NoIcon);
            break;
        }
        struct Botao {
            const char* texto;
            int resposta;
            QMessageBox::ButtonRole papel;
        };
        static const QList<Botao> conjuntos[6] = {
            {{"OK", vb::OK, QMessageBox::AcceptRole}},
            {{"OK", vb::OK, QMessageBox::AcceptRole}, {"Cancelar", vb::Cancel, QMessageBox::RejectRole}},
            {{"Anular", vb::Abort, QMessageBox::RejectRole},
             {"Repetir", vb::Retry, QMessageBox::AcceptRole},
             {"Ignorar", vb::Ignore, QMessageBox::AcceptRole}},
            {{"Sim", vb::Yes, QMessageBox::YesRole},
             {"Não", vb::No, QMessageBox::NoRole},
             {"Cancelar", vb::Cancel, QMessageBox::RejectRole}},
            {{"Sim", vb::Yes, QMessageBox::YesRole}, {"Não", vb::No, QMessageBox::NoRole}},
            {{"Repetir", vb::Retry, QMessageBox::AcceptRole}, {"Cancelar", vb::Cancel, QMessageBox::RejectRole}},
        };
        const int tipo = estilo & 0x0F;
        const QList<Botao>& conjunto = conjuntos[tipo <= 5 ? tipo : 0];
        QList<QPushButton*> botoes;
        for (const Botao& b : conjunto)
            botoes << caixa.addButton(QString::fromUtf8(b.texto), b.papel);
        // A short text would make a box narrower than its title, which the window manager then cuts;
        // a line that fits the screen is not broken where the text does not break it.
        if (auto* grade = qobject_cast<QGridLayout*>(caixa.layout()))
            grade->addItem(new QSpacerItem(qMax(LarguraParaTitulo(caixa.windowTitle()), LarguraDasLinhas(caixa)), 0,
                                           QSizePolicy::Minimum, QSizePolicy::Fixed),
                           grade->rowCount(), 0, 1, grade->columnCount());
        const int padrao = (estilo & 0x300) >> 8;
        caixa.setDefaultButton(botoes.value(padrao < botoes.size() ? padrao : 0));
        // Esc answers Cancel where there is one, OK on a lone OK; Yes/No and Abort boxes need a choice.
        for (int i = 0; i < conjunto.size(); ++i)
            if (conjunto[i].resposta == vb::Cancel || (conjunto.size() == 1)) caixa.setEscapeButton(botoes[i]);
        // What's-this mode eats every click until it ends, so a box shown during it (the help that
        // did not open) would take only Enter.
        if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
        // the start-up's hourglass does not stand over a question
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        caixa.exec();
        QGuiApplication::restoreOverrideCursor();
        for (int i = 0; i < botoes.size(); ++i)
            if (caixa.clickedButton() == botoes[i]) return conjunto[i].resposta;
        return conjunto.size() == 1 ? vb::OK : vb::Cancel;
    }

    QString InputBox(const QString& texto, const QString& titulo, const QString& padrao) override {
        bool ok = false;
        const QString r = QInputDialog::getText(JanelaAtiva(), TituloPadrao(titulo), TextoParaTela(texto),
                                                QLineEdit::Normal, padrao, &ok);
        return ok ? r : QString();
    }
};

class SonsReais : public Sons {
public:
    void toca(const QString& arquivoWav) override {
        // One effect: a new sound replaces one still playing. Without a device it stays silent.
        if (!efeito_) efeito_ = new QSoundEffect(qApp);
        const QUrl fonte = QUrl::fromLocalFile(arquivoWav);
        if (efeito_->source() != fonte)
            efeito_->setSource(fonte);
        else
            efeito_->stop();
        efeito_->play();
    }

private:
    QSoundEffect* efeito_ = nullptr;
};

class AjudaReal : public ServicoAjuda {
public:
    void abre(const QString& arquivoAjuda, int contexto) override {
        const QString pagina = PaginaAjuda(arquivoAjuda, contexto);
        if (!pagina.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(pagina))) return;
        if (servicos().mensagens)
            servicos().mensagens->MsgBox(QStringLiteral("A Ajuda não abre ou tópico não existe"), vb::Exclamation,
                                         QStringLiteral("Ajuda do Programa"));
    }
};

class ProgramasReais : public Programas {
public:
    bool inicia(const QString& executavel, const QStringList& argumentos) override {
        const QFileInfo info(executavel);
        if (!info.isFile() || !info.isExecutable()) return false;
        return QProcess::startDetached(info.absoluteFilePath(), argumentos, info.absolutePath());
    }
    bool abreUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)); }
};

class RelogioReal : public Relogio {
public:
    QDateTime agora() const override { return QDateTime::currentDateTime(); }
};

class ConfiguracoesReais : public Configuracoes {
public:
    // Per user, one file per application; an installation may set values for every user in the
    // system-wide file of the same name, which a user's own value overrides.
    QVariant le(const QString& a, const QString& s, const QString& c, const QVariant& padrao) const override {
        QSettings ajustes(QStringLiteral("Lumetra"), a);
        return ajustes.value(s + '/' + c, padrao);
    }
    bool grava(const QString& a, const QString& s, const QString& c, const QVariant& v) override {
        QSettings ajustes(QStringLiteral("Lumetra"), a);
        if (!ajustes.isWritable()) return false;
        ajustes.setValue(s + '/' + c, v);
        ajustes.sync();
        return ajustes.status() == QSettings::NoError;
    }
    void apaga(const QString& a, const QString& s, const QString& c) override {
        QSettings ajustes(QStringLiteral("Lumetra"), a);
        ajustes.remove(c.isEmpty() ? s : s + '/' + c);
    }
};

class ImpressorasReais : public Impressoras {
public:
    bool existeAlguma() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    QStringList nomes() const override { return QPrinterInfo::availablePrinterNames(); }
    QString padrao() const override { return QPrinterInfo::defaultPrinterName(); }
    QSizeF tamanhoPagina() const override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        const QPageSize papel = info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize();
        if (!papel.isValid()) return {};
        // in millimetres: the size in points is rounded to whole points
        const QSizeF mm = papel.size(QPageSize::Millimeter);
        return {mm.width() * 1440.0 / 25.4, mm.height() * 1440.0 / 25.4};
    }
    // Qt cannot ask a printer which orientations it takes; the system dialog turns the page itself.
    bool mantemRetrato() const override { return true; }
};

class ArquivosReais : public Arquivos {
public:
    QString escolheParaAbrir(const QString& t, const QString& pasta, const QString& filtro) override {
        return QFileDialog::getOpenFileName(JanelaAtiva(), t, pasta, filtro);
    }
    QString escolheParaGravar(const QString& t, const QString& pasta, const QString& filtro) override {
        return QFileDialog::getSaveFileName(JanelaAtiva(), t, pasta, filtro);
    }
    QString escolheParaGravarComo(const QString& t, const QString& proposto, const QString& filtro,
                                  const QString& extensao) override {
        // The dialog itself adds the extension, so its overwrite check sees the real name.
        QFileDialog dialogo(JanelaAtiva(), t, proposto, filtro);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        dialogo.setOption(QFileDialog::DontConfirmOverwrite);
        dialogo.setDefaultSuffix(extensao.startsWith(QLatin1Char('.')) ? extensao.mid(1) : extensao);
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
        return ComExtensao(dialogo.selectedFiles().constFirst(), extensao);
    }
    QString escolhePasta(const QString& t, const QString& pasta) override {
        return QFileDialog::getExistingDirectory(JanelaAtiva(), t, pasta);
    }
};

class DialogoImpressaoReal : public DialogoImpressao {
public:
    bool escolhe(QPrinter& impressora, const QString& titulo) override {
        QPrintDialog dialogo(&impressora, JanelaAtiva());
        if (!titulo.isEmpty()) dialogo.setWindowTitle(titulo);
        return dialogo.exec() == QDialog::Accepted;
    }
};

} // namespace

void InstalaServicosReais() {
    static MensagensReais mensagens;
    static SonsReais sons;
    static AjudaReal ajuda;
    static ProgramasReais programas;
    static RelogioReal relogio;
    static ConfiguracoesReais configuracoes;
    static ImpressorasReais impressoras;
    static ArquivosReais arquivos;
    static DialogoImpressaoReal impressao;
    instalaServicos(
        {&mensagens, &sons, &ajuda, &programas, &relogio, &configuracoes, &impressoras, &arquivos, &impressao});

    // Qt's own dialogs (printing, file choosers, the calendar) speak Portuguese too.
    if (QCoreApplication::instance()) {
        static QTranslator traducaoQt;
        if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&traducaoQt);
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace comum
