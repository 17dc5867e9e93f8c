#include "RelContas.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ListasContas.h"
#include "core/PlanoContas.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QColor>
#include <QStringList>
#include <algorithm>

namespace contas {

namespace {

const char* const Colunas[5] = {"Categoria", "Setor", "Grupo", "Conta", "Item"};
constexpr double Esquerda[5] = {0, 850, 2041, 3231, 4422};
constexpr double Largura[5] = {4422, 4422, 4422, 4423, 4422};

// The rows of a level with the names of their parents, in the order of the level's list.
QString ConsultaNivel(int nivel) {
    const comum::FonteCursor lista = FonteListaNivel(nivel);
    QStringList nomes;
    for (int k = 0; k <= nivel; ++k)
        nomes << TabelaNivel(k) + QStringLiteral(".Nome");
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(nomes.join(QStringLiteral(", ")), lista.de, lista.ordem);
}

// A backslash splits a contents entry into levels; a name keeps its own level.
QString NivelDoIndice(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

} // namespace

QString RelContas::Titulo() {
    return QStringLiteral("Plano de Contas Financeiro");
}

RelContas::RelContas(comum::BancoDados& banco, int NivelAtual, const QString& caminhoLogo)
    : banco_(banco), NivelAtual_(std::clamp(NivelAtual, 1, 4)), caminhoLogo_(caminhoLogo) {
    Caption = QStringLiteral("Plano de Contas");

    comum::Secao& cab = cabecalhoPagina();
    cab.altura = 1515;
    cab.figura("Logomarca", {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    cab.caixa("Shape2", {4530, 0, 5385, 570}, QColor(224, 224, 224));
    comum::Controle& titulo = cab.rotulo("Label8", {5025, 135, 4395, 285}, Titulo());
    titulo.fonte.tamanho = 12;
    titulo.alinhamento = comum::Alinhamento::Centro;
    comum::Controle& dia = cab.rotulo("DiaDaImpressao", {4530, 585, 5385, 255});
    dia.fonte.tamanho = 9;
    dia.alinhamento = comum::Alinhamento::Centro;

    comum::Secao& det = detalhe();
    det.altura = 285;
    for (int k = 0; k < 5; ++k) {
        comum::Controle& c = det.rotulo(QString::fromLatin1(Colunas[k]), {Esquerda[k], 0, Largura[k], 283});
        c.quebraLinhas = false;
    }

    comum::Secao& rodape = rodapePagina();
    rodape.altura = 400;
    // "Página" ends where the number begins and "de" stands clear between the number and the
    // count, the count against the right margin: four-digit numbers keep their blanks.
    rodape.rotulo("NumPagina", {7909, 28, 700, 284}, QStringLiteral("Página")).alinhamento =
        comum::Alinhamento::Direita;
    rodape.numeroPagina("Np", {8680, 28, 480, 284}).alinhamento = comum::Alinhamento::Esquerda;
    rodape.rotulo("Label48", {9190, 28, 250, 284}, QStringLiteral("de")).alinhamento = comum::Alinhamento::Esquerda;
    rodape.totalPaginas("Pc", {9383, 28, 538, 284}).alinhamento = comum::Alinhamento::Direita;
}

RelContas::~RelContas() = default;

void RelContas::Initialize() {
    perguntaOrientacao();
}

void RelContas::ReportStart() {
    pagina().orientacao = comum::OrientacaoDaImpressora();
    // A missing logo file prints the header without a picture.
    if (!caminhoLogo_.isEmpty()) controle(QStringLiteral("Logomarca")).carregaFigura(caminhoLogo_);
    for (QString& n : impressos_)
        n.clear();
    passo_ = Passo::Primeira;
    linhas_ = std::make_unique<QSqlQuery>(banco_.consulta(ConsultaNivel(NivelAtual_)));
    temLinha_ = false;
}

void RelContas::leLinha() {
    temLinha_ = linhas_ && linhas_->next();
    for (int k = 0; k < 5; ++k)
        nomes_[k] = temLinha_ && k <= NivelAtual_ ? linhas_->value(k).toString() : QString();
    if (!temLinha_) return;
    for (int k = 0; k <= NivelAtual_; ++k)
        if (linhas_->value(k).isNull()) nomes_[k] = QString(); // a null QString: no row at that level
}

void RelContas::FetchData(bool& eof) {
    for (;;) {
        if (passo_ != Passo::Mesma) leLinha();
        passo_ = Passo::Mesma;
        if (!temLinha_) {
            eof = true;
            return;
        }
        eof = false;
        // The highest level whose name differs from the one printed there: its heading (or, at
        // the report's own level, the row itself) is the next line.
        for (int k = 0; k <= NivelAtual_; ++k) {
            if (nomes_[k].isNull() || nomes_[k] == impressos_[k]) continue;
            impressos_[k] = nomes_[k];
            for (int j = k + 1; j < 5; ++j)
                impressos_[j].clear();
            if (k == NivelAtual_) passo_ = Passo::Proxima;
            return;
        }
        // Every name as printed before: a sibling of the same name (an alter can make one) prints
        // as a line of its own rather than never moving on; a row without a name of its own is
        // skipped.
        passo_ = Passo::Proxima;
        if (!nomes_[NivelAtual_].isEmpty()) return;
    }
}

int RelContas::maisFundo() const {
    for (int k = 4; k >= 0; --k)
        if (!impressos_[k].isEmpty()) return k;
    return -1;
}

void RelContas::Format(comum::Secao& secao) {
    if (secao.tipo() == comum::TipoSecao::CabecalhoPagina) {
        controle(QStringLiteral("DiaDaImpressao")).texto =
            QStringLiteral("Impresso: ") + comum::Format(comum::Hoje(), QStringLiteral("Long Date"));
    } else if (secao.tipo() == comum::TipoSecao::Detalhe) {
        for (const char* c : Colunas)
            controle(QString::fromLatin1(c)).texto.clear();
        const int k = maisFundo();
        if (k >= 0) controle(QString::fromLatin1(Colunas[k])).texto = k == 0 ? impressos_[0].toUpper() : impressos_[k];
    }
}

void RelContas::BeforePrint(comum::Secao& secao) {
    if (secao.tipo() != comum::TipoSecao::Detalhe || impressos_[0].isEmpty()) return;
    QStringList caminho;
    for (const QString& n : impressos_) {
        if (n.isEmpty()) break;
        caminho << NivelDoIndice(n);
    }
    adicionaMarcador(caminho.join(QLatin1Char('\\')));
}

void RelContas::ReportEnd() {
    linhas_.reset();
}

} // namespace contas
