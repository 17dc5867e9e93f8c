#include "CaixaEntrada.h"

#include "core/VB.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCollator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace comum {

namespace {

// The order of sorted lists: Portuguese, case-insensitive. Built once: making a collator is costly.
const QCollator& Colador() {
    static const QCollator colador = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return colador;
}

// The text without its punctuation: "FAF-2001" is "FAF2001". Blanks stay, they part words.
QString SemSeparadores(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c.isLetterOrNumber() || c.isSpace()) r += c;
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// GanchoTecla

GanchoTecla::GanchoTecla(QWidget* alvo, Tratador tratador) : QObject(alvo), tratador_(std::move(tratador)) {
    alvo->installEventFilter(this);
}

int GanchoTecla::CodigoDe(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isPrint()) return t.at(0).unicode();
    return 0;
}

bool GanchoTecla::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() != QEvent::KeyPress || reenviando_ || !tratador_) return false;
    auto* e = static_cast<QKeyEvent*>(ev);
    const int original = CodigoDe(e);
    if (original == 0) return false;
    int codigo = original;
    tratador_(codigo);
    if (codigo == 0) return true;
    if (codigo == original) return false;
    // The handler changed the key: deliver the new one in its place.
    Qt::Key tecla = Qt::Key_unknown;
    QString texto;
    if (codigo == 13) {
        tecla = Qt::Key_Return;
        texto = QStringLiteral("\r");
    } else if (codigo == 8) {
        tecla = Qt::Key_Backspace;
        texto = QString(QChar(8));
    } else if (codigo == 27) {
        tecla = Qt::Key_Escape;
        texto = QString(QChar(27));
    } else {
        const QChar c(codigo);
        texto = QString(c);
        const char16_t maiuscula = c.toUpper().unicode();
        if (maiuscula < 0x100) tecla = static_cast<Qt::Key>(maiuscula);
    }
    QKeyEvent novo(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    reenviando_ = true;
    QCoreApplication::sendEvent(obj, &novo);
    reenviando_ = false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// CaixaEntrada

CaixaEntrada::CaixaEntrada(QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(this)), botao_(new QToolButton(this)), lista_(new QListWidget(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(editor_);
    layout->addWidget(botao_);
    botao_->setArrowType(Qt::DownArrow);
    botao_->setFocusPolicy(Qt::NoFocus);
    botao_->setFixedWidth(18);
    setFocusProxy(editor_);
    setFocusPolicy(editor_->focusPolicy());

    lista_->setWindowFlags(Qt::Popup);
    lista_->hide();
    lista_->installEventFilter(this);

    editor_->installEventFilter(this);
    new GanchoTecla(editor_, [this](int& codigo) {
        Q_EMIT teclaPressionada(codigo);
        // The limit is checked after the hook, which may have swallowed or changed the key.
        if (codigo >= 32 && maximo_ > 0 && !editor_->isReadOnly() &&
            editor_->text().size() - editor_->selectedText().size() >= maximo_)
            codigo = 0;
    });

    connect(editor_, &QLineEdit::textChanged, this, &CaixaEntrada::aoMudarTexto);
    connect(editor_, &QLineEdit::textEdited, this, &CaixaEntrada::aoEditar);
    connect(botao_, &QToolButton::clicked, this, [this] { ListaAberta() ? FechaLista() : AbreLista(); });
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int posicao = lista_->row(item) + 1;
        FechaLista();
        escolhe(posicao);
    });
    atualizaEstado();
}

QString CaixaEntrada::Texto() const {
    return editor_->text();
}

void CaixaEntrada::DefineTexto(const QString& texto) {
    editor_->setText(texto);
    // A text the program writes shows its start, as a name is read; keys still go to the end
    // once the box takes the focus from the keyboard (see the focus-in below).
    if (!editor_->hasFocus()) editor_->setCursorPosition(0);
}

double CaixaEntrada::Valor() const {
    return NumeroBR(Texto().trimmed());
}

bool CaixaEntrada::EhNumero() const {
    bool ok = false;
    NumeroBR(Texto().trimmed(), &ok);
    return ok;
}

QDate CaixaEntrada::ValorData() const {
    return CDate(Texto().trimmed());
}

int CaixaEntrada::Quantidade() const {
    return lista_->count();
}

void CaixaEntrada::Adiciona(const QString& texto, qint64 dado) {
    int linha = lista_->count();
    if (ordenada_) {
        // The list is kept sorted, so the place is found by halving: after every entry not
        // sorting past the text.
        const QCollator& colador = Colador();
        int de = 0;
        int ate = linha;
        while (de < ate) {
            const int meio = de + (ate - de) / 2;
            if (colador.compare(lista_->item(meio)->text(), texto) <= 0)
                de = meio + 1;
            else
                ate = meio;
        }
        linha = de;
    }
    auto* item = new QListWidgetItem(texto);
    item->setData(Qt::UserRole, dado);
    lista_->insertItem(linha, item);
    if (selecionado_ > linha) ++selecionado_;
}

void CaixaEntrada::Preenche(const QStringList& textos, const QList<qint64>& dados) {
    if (textos.isEmpty()) return;
    const int antes = lista_->count();
    if (!ordenada_) {
        // Appended after the entries there: positions held so far do not move.
        lista_->insertItems(antes, textos);
        for (int i = 0; i < textos.size() && i < dados.size(); ++i)
            if (dados.at(i) != 0) lista_->item(antes + i)->setData(Qt::UserRole, dados.at(i));
        return;
    }
    QStringList todos;
    QList<qint64> todosDados;
    todos.reserve(antes + textos.size());
    todosDados.reserve(antes + textos.size());
    for (int i = 1; i <= antes; ++i) {
        todos.append(Item(i));
        todosDados.append(Dado(i));
    }
    todos.append(textos);
    for (int i = 0; i < textos.size(); ++i)
        todosDados.append(i < dados.size() ? dados.at(i) : 0);
    remonta(std::move(todos), std::move(todosDados), selecionado_, lista_->currentRow() + 1);
}

// Rebuilds the list from these entries, sorted when the list is, in one insertion; `selecionado`
// and `atual` (from 1, 0 for none) follow their entries to the new places.
void CaixaEntrada::remonta(QStringList textos, QList<qint64> dados, int selecionado, int atual) {
    const int total = int(textos.size());
    std::vector<int> ordem(static_cast<size_t>(total));
    std::iota(ordem.begin(), ordem.end(), 0);
    if (ordenada_) {
        // Sort keys compare as the collator does, at a fraction of its cost per comparison.
        const QCollator& colador = Colador();
        std::vector<QCollatorSortKey> chaves;
        chaves.reserve(static_cast<size_t>(total));
        for (const QString& t : std::as_const(textos))
            chaves.push_back(colador.sortKey(t));
        std::stable_sort(ordem.begin(), ordem.end(), [&chaves](int a, int b) {
            return chaves[static_cast<size_t>(a)].compare(chaves[static_cast<size_t>(b)]) < 0;
        });
    }
    QStringList ordenados;
    ordenados.reserve(total);
    int novoSelecionado = 0;
    int novoAtual = 0;
    for (int i = 0; i < total; ++i) {
        const int origem = ordem[static_cast<size_t>(i)];
        ordenados.append(textos.at(origem));
        if (origem + 1 == selecionado) novoSelecionado = i + 1;
        if (origem + 1 == atual) novoAtual = i + 1;
    }
    lista_->clear();
    lista_->insertItems(0, ordenados);
    for (int i = 0; i < total; ++i) {
        const qint64 dado = dados.at(ordem[static_cast<size_t>(i)]);
        if (dado != 0) lista_->item(i)->setData(Qt::UserRole, dado);
    }
    selecionado_ = novoSelecionado;
    if (novoAtual > 0) lista_->setCurrentRow(novoAtual - 1);
}

void CaixaEntrada::Remove(int posicao) {
    if (posicao < 1 || posicao > lista_->count()) return;
    delete lista_->takeItem(posicao - 1);
    if (selecionado_ == posicao)
        selecionado_ = 0;
    else if (selecionado_ > posicao)
        --selecionado_;
}

void CaixaEntrada::Limpa() {
    lista_->clear();
    selecionado_ = 0;
}

QString CaixaEntrada::Item(int posicao) const {
    const auto* item = lista_->item(posicao - 1);
    return item ? item->text() : QString();
}

qint64 CaixaEntrada::Dado(int posicao) const {
    const auto* item = lista_->item(posicao - 1);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

int CaixaEntrada::Procura(const QString& texto) const {
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->text() == texto) return i + 1;
    return 0;
}

void CaixaEntrada::DefineSelecionado(int posicao) {
    if (posicao < 1 || posicao > lista_->count()) {
        selecionado_ = 0;
        lista_->setCurrentRow(-1);
        return;
    }
    selecionado_ = posicao;
    lista_->setCurrentRow(posicao - 1);
    DefineTexto(Item(posicao));
}

qint64 CaixaEntrada::DadoSelecionado() const {
    return Dado(selecionado_);
}

void CaixaEntrada::DefineOrdenada(bool ordenada) {
    ordenada_ = ordenada;
    if (!ordenada || lista_->count() < 2) return;
    QStringList textos;
    QList<qint64> dados;
    for (int i = 1; i <= lista_->count(); ++i) {
        textos.append(Item(i));
        dados.append(Dado(i));
    }
    remonta(std::move(textos), std::move(dados), selecionado_, lista_->currentRow() + 1);
}

void CaixaEntrada::DefineLeitura(std::function<void()> leitura, std::function<BancoDados&()> banco) {
    leitura_ = std::move(leitura);
    bancoLeitura_ = std::move(banco);
    lida_.reset();
}

void CaixaEntrada::LeLista() {
    if (!leitura_) return;
    std::optional<VersaoBanco> agora;
    if (bancoLeitura_) {
        // Taken before the read: a write that lands during it makes the next open read again.
        try {
            agora = bancoLeitura_().versao();
        } catch (const ErroBanco&) {
            // the reader reports what is wrong with the file
        }
        if (agora && lida_ == agora) return;
    }
    lida_ = agora;
    ++leituras_;
    const QString escolhido = selecionado_ > 0 ? Item(selecionado_) : QString();
    const qint64 dado = DadoSelecionado();
    leitura_();
    selecionado_ = 0;
    if (escolhido.isEmpty()) return;
    for (int i = 1; i <= lista_->count(); ++i) {
        if (Item(i) == escolhido && Dado(i) == dado) {
            selecionado_ = i;
            lista_->setCurrentRow(i - 1);
            return;
        }
    }
}

void CaixaEntrada::DefineEstilo(Estilo estilo) {
    estilo_ = estilo;
    if (estilo != Data) FechaLista();
    atualizaEstado();
}

void CaixaEntrada::DefineTravada(bool travada) {
    travada_ = travada;
    if (travada) FechaLista();
    atualizaEstado();
}

void CaixaEntrada::DefinePermiteDigitar(bool permite) {
    permiteDigitar_ = permite;
    atualizaEstado();
}

void CaixaEntrada::DefineMaximo(int caracteres) {
    maximo_ = qMax(0, caracteres);
}

void CaixaEntrada::SelecionaTudo() {
    editor_->selectAll();
}

void CaixaEntrada::atualizaEstado() {
    botao_->setVisible(estilo_ != Simples);
    botao_->setEnabled(!travada_);
    editor_->setReadOnly(travada_ || !permiteDigitar_);
}

bool CaixaEntrada::ListaAberta() const {
    return lista_->isVisible() || (calendario_ && calendario_->isVisible());
}

void CaixaEntrada::posicionaPopup(QWidget* popup) {
    QPoint ponto = mapToGlobal(QPoint(0, height()));
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        if (ponto.y() + popup->height() > area.bottom()) ponto.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        ponto.setX(qBound(area.left(), ponto.x(), qMax(area.left(), area.right() - popup->width())));
    }
    popup->move(ponto);
}

void CaixaEntrada::AbreLista() {
    if (travada_ || estilo_ == Simples || ListaAberta()) return;
    if (estilo_ == Lista) LeLista();
    Q_EMIT abrindoLista();
    if (estilo_ == Data) {
        if (!calendario_) {
            calendario_ = new QCalendarWidget(this);
            calendario_->setWindowFlags(Qt::Popup);
            calendario_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
            calendario_->setGridVisible(true);
            connect(calendario_, &QCalendarWidget::clicked, this, [this](QDate data) {
                FechaLista();
                DefineTexto(data.toString(QStringLiteral("dd-MM-yyyy")));
            });
            calendario_->installEventFilter(this);
        }
        const QDate atual = ValorData();
        calendario_->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
        calendario_->adjustSize();
        posicionaPopup(calendario_);
        calendario_->show();
        calendario_->setFocus();
        return;
    }
    andouNaLista_ = false;
    const int linhas = qBound(1, lista_->count(), linhasVisiveis_);
    const int altura = lista_->sizeHintForRow(0) > 0 ? lista_->sizeHintForRow(0) : fontMetrics().height() + 4;
    lista_->resize(qMax(width(), lista_->sizeHintForColumn(0) + 24), linhas * altura + 2 * lista_->frameWidth());
    lista_->setCurrentRow(selecionado_ > 0 ? selecionado_ - 1 : Procura(Texto()) - 1);
    posicionaPopup(lista_);
    lista_->show();
}

void CaixaEntrada::FechaLista() {
    lista_->hide();
    if (calendario_) calendario_->hide();
}

void CaixaEntrada::escolhe(int posicao) {
    DefineSelecionado(posicao);
    Q_EMIT escolheu(posicao);
}

void CaixaEntrada::aoMudarTexto(const QString& texto) {
    textoAntes_ = std::exchange(textoAtual_, texto);
    // A key typed tells its edit before its change: the completion comes here, once the line has
    // its new text, and its own change is the one told.
    if (std::exchange(completaNaMudanca_, false) && completa(texto)) return;
    // A text that no longer is the selected entry's leaves no entry selected.
    if (selecionado_ > 0 && Item(selecionado_) != texto) selecionado_ = 0;
    Q_EMIT mudou(texto);
}

void CaixaEntrada::aoEditar(const QString& texto) {
    // A paste past the limit is cut at it; typing is stopped before by the key hook.
    if (maximo_ > 0 && texto.size() > maximo_)
        editor_->setText(texto.left(maximo_));
    else
        completaNaMudanca_ = completa_;
}

bool CaixaEntrada::completa(const QString& texto) {
    // Only a key that made the text longer at its end completes: a deletion or an edit inside the
    // name leaves what the user made.
    if (!completa_ || estilo_ != Lista || texto.isEmpty() || texto.size() <= textoAntes_.size() ||
        editor_->cursorPosition() != texto.size())
        return false;
    for (int i = 0; i < lista_->count(); ++i) {
        const QString entrada = lista_->item(i)->text();
        if (entrada.size() > texto.size() && entrada.startsWith(texto, Qt::CaseInsensitive) &&
            (maximo_ == 0 || entrada.size() <= maximo_)) {
            // The entry's own spelling: a name typed in another case becomes the stored one.
            editor_->setText(entrada);
            editor_->setSelection(entrada.size(), texto.size() - entrada.size());
            // The next key is measured against what was typed, not against the completion.
            textoAtual_ = texto;
            return true;
        }
    }
    return false;
}

bool CaixaEntrada::teclaDaLista(QKeyEvent* e) {
    if (estilo_ == Simples || travada_) return false;
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (e->key() == Qt::Key_F4 || (alt && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up))) {
        ListaAberta() ? FechaLista() : AbreLista();
        return true;
    }
    if (estilo_ != Lista || lista_->count() == 0) return false;
    if (!permiteDigitar_ && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QString t = e->text();
        // A blank goes on a search under way ("Pedra 1"); alone it starts none.
        if (t.size() == 1 && t.at(0).isPrint() && (!t.at(0).isSpace() || !digitado_.isEmpty())) {
            procuraDigitada(t);
            return true;
        }
    }
    // A pick-only box has no text to move in: Home and End choose the first and the last entry,
    // as they do in its open list.
    if (!permiteDigitar_ && (e->key() == Qt::Key_Home || e->key() == Qt::Key_End) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        escolhe(e->key() == Qt::Key_Home ? 1 : lista_->count());
        return true;
    }
    if (e->key() == Qt::Key_Down) {
        escolhe(qMin(lista_->count(), selecionado_ + 1));
        return true;
    }
    if (e->key() == Qt::Key_Up) {
        escolhe(qMax(1, selecionado_ - 1));
        return true;
    }
    return false;
}

bool CaixaEntrada::procuraDigitada(const QString& texto) {
    if (!ultimaTecla_.isValid() || ultimaTecla_.elapsed() >= QApplication::keyboardInputInterval()) digitado_.clear();
    ultimaTecla_.restart();
    digitado_ += texto;
    const int total = lista_->count();
    // An entry written with separators ("FAF-2001") is also found typed without them ("FAF2001"),
    // when no entry starts with the keys as typed.
    const auto procura = [this, total](const QString& inicio, int de) {
        for (int i = 0; i < total; ++i) {
            const int posicao = (de - 1 + i) % total + 1;
            if (Item(posicao).startsWith(inicio, Qt::CaseInsensitive)) return posicao;
        }
        const QString junto = SemSeparadores(inicio);
        if (junto.isEmpty()) return 0;
        for (int i = 0; i < total; ++i) {
            const int posicao = (de - 1 + i) % total + 1;
            if (SemSeparadores(Item(posicao)).startsWith(junto, Qt::CaseInsensitive)) return posicao;
        }
        return 0;
    };
    // A longer prefix may still fit the entry shown; a single letter moves on from it, so the
    // same letter typed again walks through the entries that start with it.
    int posicao = 0;
    if (digitado_.size() > 1) posicao = procura(digitado_, qMax(1, selecionado_));
    const bool repetida = digitado_.count(digitado_.at(0), Qt::CaseInsensitive) == digitado_.size();
    if (posicao == 0 && (digitado_.size() == 1 || repetida))
        posicao = procura(digitado_.left(1), selecionado_ % total + 1);
    if (posicao == 0) return false;
    if (posicao != selecionado_) escolhe(posicao);
    return true;
}

// The open list takes the keys as the closed box does: what is typed chooses the entry, and Tab
// leaves with the entry shown, so a list opened by a click does not swallow them.
bool CaixaEntrada::teclaNaListaAberta(QKeyEvent* e) {
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        // A box typed into keeps its text unless an entry was walked to in the list.
        const int posicao = !permiteDigitar_ || andouNaLista_ ? lista_->currentRow() + 1 : 0;
        FechaLista();
        if (posicao > 0 && posicao != selecionado_) escolhe(posicao);
        QKeyEvent tecla(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
        QCoreApplication::sendEvent(editor_, &tecla);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // Taken here: with no entry current yet (a list just opened) the list view would move
        // End to the first entry.
        if (e->modifiers() & (Qt::AltModifier | Qt::MetaModifier) || lista_->count() == 0) return false;
        andouNaLista_ = true;
        lista_->setCurrentRow(e->key() == Qt::Key_Home ? 0 : lista_->count() - 1);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        andouNaLista_ = true;
        return false;
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    const bool imprimivel = t.size() == 1 && t.at(0).isPrint();
    if (!permiteDigitar_) {
        if (!imprimivel || (t.at(0).isSpace() && digitado_.isEmpty())) return false;
        procuraDigitada(t);
        if (selecionado_ > 0) lista_->setCurrentRow(selecionado_ - 1);
        return true;
    }
    if (!imprimivel && e->key() != Qt::Key_Backspace && e->key() != Qt::Key_Delete) return false;
    // Typed into the box, through its key hook; the list follows to the first entry so begun.
    QKeyEvent tecla(QEvent::KeyPress, e->key(), e->modifiers(), t);
    QCoreApplication::sendEvent(editor_, &tecla);
    andouNaLista_ = false;
    const QString digitado = editor_->text();
    for (int i = 0; i < lista_->count() && !digitado.isEmpty(); ++i)
        if (lista_->item(i)->text().startsWith(digitado, Qt::CaseInsensitive)) {
            lista_->setCurrentRow(i);
            break;
        }
    return true;
}

bool CaixaEntrada::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == editor_) {
        switch (ev->type()) {
        case QEvent::KeyPress:
            return teclaDaLista(static_cast<QKeyEvent*>(ev));
        case QEvent::FocusIn:
            if (!ListaAberta()) LeLista();
            if (static_cast<QFocusEvent*>(ev)->reason() != Qt::MouseFocusReason && !editor_->hasSelectedText())
                editor_->end(false);
            Q_EMIT ganhouFoco();
            break;
        case QEvent::FocusOut:
            if (!ListaAberta()) Q_EMIT perdeuFoco();
            break;
        case QEvent::MouseButtonPress: {
            const auto botao = static_cast<QMouseEvent*>(ev)->button();
            Q_EMIT apertouMouse(botao);
            // A pick-only box opens its list on a click, as a closed combo box does.
            if (botao == Qt::LeftButton && !permiteDigitar_ && estilo_ == Lista) {
                ListaAberta() ? FechaLista() : AbreLista();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            Q_EMIT soltouMouse(static_cast<QMouseEvent*>(ev)->button());
            break;
        default:
            break;
        }
        return false;
    }
    if ((obj == lista_ || obj == calendario_) && ev->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(ev);
        if (e->key() == Qt::Key_Escape) {
            FechaLista();
            return true;
        }
        if (obj == lista_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            const int posicao = lista_->currentRow() + 1;
            FechaLista();
            if (posicao > 0) escolhe(posicao);
            return true;
        }
        if (obj == lista_ && teclaNaListaAberta(e)) return true;
    }
    return QWidget::eventFilter(obj, ev);
}

} // namespace comum
