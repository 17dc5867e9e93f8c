/*
 * Fills the bracketed placeholders of a text document, such as [Número], with the data of a sale,
 * its customer and the company. Mesclando loads customer and company first, because Valor reads
 * their maps, and then hands the names in ListasDeCampos to MesclaCampo in list order. That method
 * sends lists, totals and instalments to a builder of their own and plain values to
 * SubstituindoCampo. The builders share cursor_ and escrita_: Seleciona sets both at a found
 * placeholder, and the steps after it change the format and insert at the cursor. After an
 * insertion the search goes on behind the new text, so a value holding its own placeholder does
 * not loop.
 */
#include "reports/Mesclagem.h"
#include "core/BancoDados.h"
#include "core/Pessoa.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/TextosVenda.h"
#include "core/VB.h"
#include "core/VendaMesclagem.h"
#include "reports/ImprimindoPedido.h"
#include "reports/UnidadesEditor.h"
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <optional>

namespace vendas {

// The names are at once the text between the brackets and the keys compared in Valor and
// MesclaCampo, so a change of spelling must be made in all three. The order counts too: a value
// that contains the placeholder of a later field has it filled when that field's turn comes.
// "Total da Venda" stands in two lists, and its second turn normally finds nothing left.
const QList<ListaCampos>& ListasDeCampos() {
    static const QList<ListaCampos> listas = {
        {QStringLiteral("ID_Dados_Fabrica"),
         QStringLiteral("Fábrica"),
         {QStringLiteral("Razão Social Fabrica"), QStringLiteral("Nome Fantasia Fabrica"),
          QStringLiteral("Endereço Fabrica"), QStringLiteral("Bairro Fabrica"), QStringLiteral("CEP Fabrica"),
          QStringLiteral("Cidade/Estado Fabrica"), QStringLiteral("CNPJ Fabrica"), QStringLiteral("Inscr.Est.Fabrica"),
          QStringLiteral("Telefone Fabrica"), QStringLiteral("Fax Fabrica"), QStringLiteral("e-Mail Fabrica"),
          QStringLiteral("Resp.Depto.Rezove")}},
        {QStringLiteral("ID_Dados_Cliente"),
         QStringLiteral("Cliente"),
         {QStringLiteral("Nome Cliente"), QStringLiteral("Atividade Cliente"), QStringLiteral("CNP?"),
          QStringLiteral("CNPJ/CNPF Cliente"), QStringLiteral("I.E./R.G. Cliente"),
          QStringLiteral("Encarregado do Cliente"), QStringLiteral("Contato do Cliente"),
          QStringLiteral("Endereço Cliente"), QStringLiteral("Bairro Cliente"), QStringLiteral("CEP Cliente"),
          QStringLiteral("Cidade/Estado Cliente"), QStringLiteral("Telefone Cliente"),
          QStringLiteral("Fax/Cel Cliente"), QStringLiteral("e-Mail Cliente")}},
        {QStringLiteral("ID_Dados_Documento"),
         QStringLiteral("Documento"),
         {QStringLiteral("Data Emissão"), QStringLiteral("Número"), QStringLiteral("Nome Vendedor"),
          QStringLiteral("Validade Proposta")}},
        {QStringLiteral("ID_Dados_Obra"),
         QStringLiteral("Obra"),
         {QStringLiteral("Descrição Obra"), QStringLiteral("Endereço Obra"), QStringLiteral("Bairro Obra"),
          QStringLiteral("Cidade/Estado Obra"), QStringLiteral("Telefone Obra")}},
        {QStringLiteral("ID_Dados_Produtos"),
         QStringLiteral("Produtos"),
         {QStringLiteral("Local Entrega"), QStringLiteral("Prazo de Entrega"), QStringLiteral("Relação Qde"),
          QStringLiteral("Relação Qde/Peso"), QStringLiteral("Relação Qde/Preço"),
          QStringLiteral("Total Produtos/Serviços"), QStringLiteral("Valor do Juros"),
          QStringLiteral("Valor do Desconto"), QStringLiteral("Valor do Frete"), QStringLiteral("Total da Venda")}},
        {QStringLiteral("ID_Dados_Pagtos"),
         QStringLiteral("Pagtos"),
         {QStringLiteral("Forma Pagto - Vencto e Valor"), QStringLiteral("Forma Pagto - Vencto e Porcentagem"),
          QStringLiteral("Total da Venda"), QStringLiteral("Juro em Porcentagem")}},
    };
    return listas;
}

// An unknown id gives an empty list.
QStringList CamposDaLista(const QString& id) {
    for (const ListaCampos& l : ListasDeCampos())
        if (l.id == id) return l.campos;
    return {};
}

namespace {

// The character format a replacement takes: that of the placeholder's first character.
QTextCharFormat FormatoEm(QTextDocument& documento, int posicao) {
    // A cursor reports the format of the character before it, hence the step of one past the
    // placeholder's start. The limit is the last position a cursor can take.
    QTextCursor c(&documento);
    c.setPosition(qMin(posicao + 1, documento.characterCount() - 1));
    return c.charFormat();
}

// Inserts a text whose CR LF (or lone LF/CR) pairs start new paragraphs; the new paragraphs take
// the current one's format.
void InsereTexto(QTextCursor& cursor, const QString& texto, const QTextCharFormat& formato) {
    // "A\r\n\r\nB" writes A, starts two paragraphs and writes B, which leaves one blank line. The
    // cursor ends behind the text, and the callers go on writing from there.
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = texto.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) continue;
        if (i > inicio) cursor.insertText(texto.mid(inicio, i - inicio), formato);
        cursor.insertBlock(cursor.blockFormat(), formato);
        // Steps over the LF of a pair, so that CR LF starts one paragraph and not two.
        if (ch == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n')) ++i;
        inicio = i + 1;
    }
    if (inicio < n) cursor.insertText(texto.mid(inicio), formato);
}

// Searches from position de onwards and gives a null cursor when nothing is found, which is what
// ends the callers' loops. A placeholder split over two paragraphs is not matched, as Qt searches
// within a block.
QTextCursor Procura(QTextDocument& documento, const QString& texto, int de) {
    return documento.find(texto, de, QTextDocument::FindCaseSensitively);
}

// The marks that may follow a table's placeholder: end of paragraph or a line break inside it.
bool EhQuebra(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n');
}

QString Texto(const QSqlQuery& q, int i) {
    return q.value(i).isNull() ? QString() : q.value(i).toString();
}

// The amount as the words take it: pt-BR, decimal comma, no grouping.
QString TextoSimples(comum::Moeda valor) {
    return comum::TextoBR(valor.paraDouble());
}

// Writes a number with one decimal and the sign. A text that does not read as a number is kept,
// trimmed, and gets the sign as well.
QString Percentual(const QString& texto) {
    bool ok = false;
    const double v = comum::NumeroBR(texto.trimmed(), &ok);
    return (ok ? comum::Format(v, QStringLiteral("###0.0")) : texto.trimmed()) + QLatin1Char('%');
}

// The name of a format for comum::Format; the amount type is written comum::Moeda in this file to
// keep the two apart.
const QString Moeda = QStringLiteral("Currency");

// Does one merge. It keeps references to the document, sale, database and options, so all four
// must outlive it.
class Mesclador {
public:
    Mesclador(QTextDocument& documento, const VendaMesclagem& venda, comum::BancoDados& banco,
              const OpcoesMesclagem& opcoes, QTextCursor caret)
        : doc_(documento), venda_(venda), banco_(banco), opcoes_(opcoes), cursor_(std::move(caret)) {}

    void LeCliente();
    void LeEmpresa();
    void MesclaCampo(const QString& nome);
    const QTextCursor& cursor() const { return cursor_; }

private:
    // An empty result means there is nothing to write, and MesclaCampo then leaves the placeholder
    // standing.
    QString Valor(const QString& nome) const;
    bool TemComQuebra(const QString& marcador) const;
    // Puts the caret on a found placeholder and takes its character format for what comes next.
    void Seleciona(const QTextCursor& achado) {
        // The found selection is kept, so a removeSelectedText on cursor_ takes the placeholder
        // out. The format has to be read while the placeholder is still there.
        cursor_ = achado;
        escrita_ = FormatoEm(doc_, achado.selectionStart());
    }
    void Insere(const QString& texto) { InsereTexto(cursor_, texto, escrita_); }
    void Preto() { escrita_.setForeground(QColor(Qt::black)); }
    void Tamanho(double pontos) { escrita_.setFontPointSize(pontos); }
    void Negrito(bool sim) { escrita_.setFontWeight(sim ? QFont::Bold : QFont::Normal); }
    // An absent value leaves that indent as it is; a zero sets it to zero.
    void Recuos(std::optional<int> esquerdo, std::optional<int> primeiraLinha) {
        QTextBlockFormat f = cursor_.blockFormat();
        if (esquerdo) f.setLeftMargin(TwipsParaUnidades(*esquerdo));
        if (primeiraLinha) f.setTextIndent(TwipsParaUnidades(*primeiraLinha));
        cursor_.setBlockFormat(f);
    }
    // A paragraph preset on the caret's paragraph, after its indents (the presets place their stops
    // from the page's margin by the paragraph's indents); FormatoPadrao also sets what is typed next.
    void Preset(void (*preset)(QTextCursor&)) {
        preset(cursor_);
        if (preset == &FormatoPadrao) {
            Tamanho(12);
            Preto();
        }
    }
    void Contorno(int valor) { AplicaContorno(cursor_, valor, -1, -1); }
    // A name that would run into the table's first column at `cm` from the page's margin (the
    // next column's text `seguinte` ending there, or centred there) is followed by a line break
    // inside its paragraph, so the columns of its row start on a line of their own at their stops
    // instead of being pushed to later stops.
    QString NomeNaColuna(const QString& nome, double cm, const QString& seguinte, bool centrada) const {
        // Text is measured in the format about to be written, with the document's default font for
        // what it leaves open. Size and weight must therefore be set before this is called.
        const QFont fonte = escrita_.font().resolve(doc_.defaultFont());
        // Widths depend on the resolution of the device the layout is made for, so that device is
        // used when there is one.
        QPaintDevice* dispositivo = doc_.documentLayout()->paintDevice();
        const QFontMetricsF m = dispositivo ? QFontMetricsF(fonte, dispositivo) : QFontMetricsF(fonte);
        const QTextBlockFormat f = cursor_.blockFormat();
        const double seguinteOcupa = m.horizontalAdvance(seguinte) * (centrada ? 0.5 : 1.0);
        // With the column at 300 units, a left margin of 40, no indent, a space of 4 and a
        // following text 20 wide, a name may take 236 units when that text ends at the stop and
        // 246 when it is centred there.
        const double limite = TwipsParaUnidades(CmParaTwips(cm)) - f.leftMargin() - f.textIndent() - seguinteOcupa -
                              m.horizontalAdvance(QLatin1Char(' '));
        return m.horizontalAdvance(nome) > limite ? nome + QChar(QChar::LineSeparator) : nome;
    }

    void RelacaoQde(const QString& marcador);
    void RelacaoPesoPreco(const QString& marcador, bool preco);
    void TotalVenda(const QString& marcador);
    void ParcelasValor(const QString& marcador);
    void ParcelasPorcentagem(const QString& marcador);

    ProdutoCatalogo ProdutoDoItem(const ItemMesclagem& item) const;

    QTextDocument& doc_;
    const VendaMesclagem& venda_;
    comum::BancoDados& banco_;
    const OpcoesMesclagem& opcoes_;
    // Begins at the caller's caret and moves with each insertion; Mesclando hands its last place
    // back.
    QTextCursor cursor_;
    // The format of the next insertion. It lives on between calls until Seleciona takes a new one,
    // so a builder that turns bold on must also turn it off.
    QTextCharFormat escrita_;
    // Built from banco_, which has to stay declared above it, as members are set up in the order
    // of declaration.
    BuscaCatalogo catalogo_ = CatalogoDoBanco(banco_);
    QHash<QString, QString> empresa_, cliente_;
};

// Fills cliente_ for Valor. When the customer is not found, the user is told and the map stays
// empty, so the merge goes on and those placeholders remain in the text.
void Mesclador::LeCliente() {
    // The values below are read by position, so a change in the column list must be followed in
    // each index.
    QSqlQuery q = banco_.consulta(
        QStringLiteral("SELECT Nome, Atividade, PessoaFisica, CGC, IE, ContatoRes, EndRes, BairroRes, CepRes, "
                       "CidadeRes, EstadoRes, Fone, Fax, Email FROM Clientes WHERE Codigo = ? AND Tipo = 0"),
        {venda_.CodigoCliente});
    if (!q.next()) {
        // The query is ended before the message box, which waits for the user.
        q.finish();
        comum::MsgBox(QStringLiteral("Cliente não encontrado!"), comum::vb::OKOnly,
                      comum::programa().identidade.titulo);
        return;
    }
    // These are taken out while the row is still open; the lookups that need them run after
    // finish().
    const qint64 atividade = q.value(1).toLongLong();
    const bool fisica = comum::LogicoDoBanco(q.value(2));
    const qint64 cidade = q.value(9).toLongLong();
    cliente_.insert(QStringLiteral("Nome Cliente"), Texto(q, 0));
    // The document asks for the label as well as the number: a person gets CNPF and a company
    // CNPJ.
    cliente_.insert(QStringLiteral("CNP?"), fisica ? QStringLiteral("CNPF") : QStringLiteral("CNPJ"));
    cliente_.insert(QStringLiteral("CNPJ/CNPF Cliente"), Texto(q, 3));
    cliente_.insert(QStringLiteral("I.E./R.G. Cliente"), Texto(q, 4));
    cliente_.insert(QStringLiteral("Contato do Cliente"), Texto(q, 5));
    cliente_.insert(QStringLiteral("Endereço Cliente"), Texto(q, 6));
    cliente_.insert(QStringLiteral("Bairro Cliente"), Texto(q, 7));
    cliente_.insert(QStringLiteral("CEP Cliente"), Texto(q, 8));
    const QString estado = Texto(q, 10);
    cliente_.insert(QStringLiteral("Telefone Cliente"), Texto(q, 11));
    cliente_.insert(QStringLiteral("Fax/Cel Cliente"), Texto(q, 12));
    cliente_.insert(QStringLiteral("e-Mail Cliente"), Texto(q, 13));
    q.finish();
    cliente_.insert(QStringLiteral("Atividade Cliente"), pessoas::NomeAtividade(banco_, atividade).trimmed());
    // The hyphen is written even when city and state are empty, so this placeholder is replaced
    // whenever the customer exists.
    cliente_.insert(QStringLiteral("Cidade/Estado Cliente"),
                    pessoas::NomeCidade(banco_, cidade) + QLatin1Char('-') + estado);
}

void Mesclador::LeEmpresa() {
    // Takes a single row, read by position like the customer's.
    QSqlQuery q = banco_.consulta(QStringLiteral("SELECT Nome, Fantasia, Endereco, Bairro, CEP, Cidade, Estado, CGC, "
                                                 "IE, Telefone, Fax, Email, DeptoRezove FROM DadosEmpresa LIMIT 1"));
    if (!q.next()) return; // no company row: its fields keep their placeholders
    empresa_.insert(QStringLiteral("Razão Social Fabrica"), Texto(q, 0));
    empresa_.insert(QStringLiteral("Nome Fantasia Fabrica"), Texto(q, 1));
    empresa_.insert(QStringLiteral("Endereço Fabrica"), Texto(q, 2));
    empresa_.insert(QStringLiteral("Bairro Fabrica"), Texto(q, 3));
    empresa_.insert(QStringLiteral("CEP Fabrica"), Texto(q, 4));
    empresa_.insert(QStringLiteral("Cidade/Estado Fabrica"), Texto(q, 5) + QLatin1Char('-') + Texto(q, 6));
    empresa_.insert(QStringLiteral("CNPJ Fabrica"), Texto(q, 7));
    empresa_.insert(QStringLiteral("Inscr.Est.Fabrica"), Texto(q, 8));
    empresa_.insert(QStringLiteral("Telefone Fabrica"), Texto(q, 9));
    empresa_.insert(QStringLiteral("Fax Fabrica"), Texto(q, 10));
    empresa_.insert(QStringLiteral("e-Mail Fabrica"), Texto(q, 11));
    empresa_.insert(QStringLiteral("Resp.Depto.Rezove"), Texto(q, 12));
}

// Looks in the two loaded maps first and then in the sale itself. Fields with a layout of their
// own, such as the product tables and the instalments, have no value here because MesclaCampo
// sends them elsewhere.
QString Mesclador::Valor(const QString& n) const {
    if (empresa_.contains(n)) return empresa_.value(n);
    if (cliente_.contains(n)) return cliente_.value(n);
    const VendaMesclagem& v = venda_;
    if (n == u"Encarregado do Cliente") return v.Encarregado.trimmed();
    if (n == u"Data Emissão") return DataPorExtenso(v.DataDocumento);
    if (n == u"Número") return v.NumeroDocumento.trimmed();
    if (n == u"Nome Vendedor") return v.Vendedor.trimmed();
    if (n == u"Validade Proposta") return DataPorExtenso(v.DataValidade);
    if (n == u"Descrição Obra") return TabulandoLinhas(v.Descricao);
    if (n == u"Endereço Obra") return v.Endereco.trimmed();
    if (n == u"Bairro Obra") return v.Bairro.trimmed();
    if (n == u"Cidade/Estado Obra") return v.Cidade.trimmed() + QLatin1Char('-') + v.Estado.trimmed();
    if (n == u"Telefone Obra") return v.FoneContato.trimmed();
    if (n == u"Local Entrega") return TextoLocalEntrega(v.LocalEntrega);
    if (n == u"Prazo de Entrega") {
        // Without a positive number of days the result is empty and the placeholder stays.
        // Otherwise the text as typed is followed by the number in words, in brackets.
        if (!(v.DiasEntrega() > 0)) return {};
        return v.TempoEntrega + QStringLiteral(" (") +
               comum::ValorPorExtenso(v.TempoEntrega.trimmed(), false, opcoes_.moedas) + QStringLiteral(") dias");
    }
    if (n == u"Total Produtos/Serviços") return comum::Format(v.TotalItens, Moeda);
    if (n == u"Valor do Juros") return comum::Format(v.Acrescimo, Moeda);
    if (n == u"Valor do Desconto") return comum::Format(v.Desconto, Moeda);
    if (n == u"Valor do Frete") return comum::Format(v.Frete, Moeda);
    // The increase for the payment condition ("Valor do Juros") as a share of the items total,
    // written as the instalment table writes its shares; no items total, no share.
    if (n == u"Juro em Porcentagem") {
        if (!(v.TotalItens > comum::Moeda())) return {};
        // An increase of 50 on items of 2000 gives 2.5 percent, written with one decimal.
        return comum::Format(v.Acrescimo.paraDouble() / v.TotalItens.paraDouble() * 100.0, QStringLiteral("###0.0")) +
               QLatin1Char('%');
    }
    return {}; // the customer's fields without a customer
}

// Tells whether at least one occurrence of the placeholder ends its line. The tables are made of
// paragraphs of their own, and MesclaCampo uses this to decide whether to build them.
bool Mesclador::TemComQuebra(const QString& marcador) const {
    const int fim = doc_.characterCount() - 1;
    for (QTextCursor c = Procura(doc_, marcador, 0); !c.isNull(); c = Procura(doc_, marcador, c.selectionStart() + 1)) {
        const int depois = c.selectionEnd();
        // The end of the document counts as a line's end; the limit also keeps characterAt away
        // from positions past the last character.
        if (depois >= fim || EhQuebra(doc_.characterAt(depois))) return true;
    }
    return false;
}

void Mesclador::MesclaCampo(const QString& nome) {
    const QString marcador = QLatin1Char('[') + nome + QLatin1Char(']');
    const bool tabela = nome == u"Relação Qde" || nome == u"Relação Qde/Peso" || nome == u"Relação Qde/Preço";
    // A field that does not occur is left at once, before its value is worked out. For the three
    // product tables one occurrence at the end of a line is enough, and the builder then fills all
    // occurrences, those in mid-line included.
    if (tabela ? !TemComQuebra(marcador) : Procura(doc_, marcador, 0).isNull()) return;
    if (nome == u"Relação Qde") return RelacaoQde(marcador);
    if (nome == u"Relação Qde/Peso") return RelacaoPesoPreco(marcador, false);
    if (nome == u"Relação Qde/Preço") return RelacaoPesoPreco(marcador, true);
    if (nome == u"Total da Venda") return TotalVenda(marcador);
    if (nome == u"Forma Pagto - Vencto e Valor") return ParcelasValor(marcador);
    if (nome == u"Forma Pagto - Vencto e Porcentagem") return ParcelasPorcentagem(marcador);
    const QString valor = Valor(nome);
    // Passing cursor_ makes the merge's caret follow the plain fields too, with the inserted
    // length selected from where it stood.
    if (!valor.isEmpty()) SubstituindoCampo(doc_, marcador, valor, &cursor_);
}

// Writes the items as paragraphs with tab stops and not as a QTextTable. The line break put in
// first moves the heading off the placeholder's line, and the new paragraphs inherit the stops of
// the one before.
void Mesclador::RelacaoQde(const QString& marcador) {
    for (QTextCursor c = Procura(doc_, marcador, 0); !c.isNull();) {
        // Without items the placeholder stays, so the search must step past its start or it would
        // find the same one for ever.
        int de = c.selectionStart() + 1;
        if (!venda_.Itens.isEmpty()) {
            Seleciona(c);
            Preto();
            Recuos(1134, std::nullopt);
            Preset(&TabulacaoQde);
            cursor_.removeSelectedText();
            Insere(QStringLiteral("\r\n"));
            Tamanho(12);
            Negrito(true);
            Insere(QStringLiteral("Produto/Serviço\tQde.\tUnidade\r\n"));
            Negrito(false);
            Preset(&TabulacaoQde);
            for (const ItemMesclagem& item : venda_.Itens) {
                // Worked out before the name, because NomeNaColuna needs its width to know how
                // much room the name has.
                const QString qde = comum::TextoBR(item.Quantidade);
                Insere(NomeNaColuna(item.NomeProduto, 11.5, qde, false) + QLatin1Char('\t') + qde + QLatin1Char('\t') +
                       item.NomeUnidade + QStringLiteral("\r\n"));
            }
            // The caret is now in the paragraph after the last row. Left alone, it would keep the
            // table's stops and indent.
            Preset(&FormatoPadrao);
            de = cursor_.position(); // after the table: names holding the placeholder are not met again
        }
        c = Procura(doc_, marcador, de);
    }
}

ProdutoCatalogo Mesclador::ProdutoDoItem(const ItemMesclagem& item) const {
    // The catalogue is asked by product name and line together, both trimmed.
    ProdutoCatalogo p = catalogo_(item.NomeProduto.trimmed(), item.NomeLinha.trimmed());
    // A product removed meanwhile: the item's own name, weight 0.
    if (!p.encontrado) p.NomeProduto = item.NomeProduto;
    return p;
}

// Builds both the weight and the price table: heading, total line and borders are common, and
// preco chooses the columns. The caret ends in a paragraph put back to the standard format if a
// table was written.
void Mesclador::RelacaoPesoPreco(const QString& marcador, bool preco) {
    bool inseriu = false;
    for (QTextCursor c = Procura(doc_, marcador, 0); !c.isNull();) {
        int de = c.selectionStart() + 1;
        if (!venda_.Itens.isEmpty()) {
            inseriu = true;
            Seleciona(c);
            // Black like every other merged text: a placeholder inserted from the field popup is
            // blue, and the table would otherwise take its colour.
            Preto();
            Recuos(1134, std::nullopt);
            Preset(&TabulacaoCabecalho);
            cursor_.removeSelectedText();
            Insere(QStringLiteral("\r\n"));
            Tamanho(10);
            Negrito(true);
            Insere(preco ? QStringLiteral("Produto/Serviço\tUnid.    Qde.\tPreço Unit.\tPreço Total\r\n")
                         : QStringLiteral("Produto/Serviço\tUnid.    Qde.\tPeso Unit.\tPeso Total\r\n"));
            Negrito(false);
            QString total;
            if (preco) {
                // The heading's line break has already moved the caret to a new paragraph, so
                // these stops hold for the item rows and the heading keeps its own.
                Preset(&TabulacaoPrecos);
                Tamanho(10);
                comum::Moeda soma;
                for (const ItemMesclagem& item : venda_.Itens) {
                    // The total is summed from the rows shown and not taken from the sale's stored
                    // totals.
                    soma += item.ValorTotal;
                    Insere(NomeNaColuna(item.NomeProduto, 7.5, item.NomeUnidade, true) + QLatin1Char('\t') +
                           item.NomeUnidade + QLatin1Char('\t') + comum::TextoBR(item.Quantidade) + QLatin1Char('\t') +
                           comum::Format(item.PrecoUnit, QStringLiteral("##,##0.00")) + QLatin1Char('\t') +
                           comum::Format(item.ValorTotal, QStringLiteral("##,##0.00")) + QStringLiteral("\r\n"));
                }
                total = QStringLiteral("Total Preço Prod/Serviços (Excluso Frete, Desconto, Juros)\t") +
                        comum::Format(soma, QStringLiteral("##,##0.00"));
            } else {
                Preset(&TabulacaoPesos);
                double soma = 0;
                for (const ItemMesclagem& item : venda_.Itens) {
                    const ProdutoCatalogo p = ProdutoDoItem(item);
                    // A product without a weight counts as 0 in the sum, while its unit weight
                    // column stays blank.
                    const double pesoLinha = item.Quantidade * p.Peso.value_or(0);
                    // Adds the unrounded weight. Two rows of 10 pieces at 2.54 kg print 25 each,
                    // yet the total is 50.8 and prints as 51.
                    soma += pesoLinha;
                    Insere(NomeNaColuna(p.NomeProduto, 7.5, item.NomeUnidade, true) + QLatin1Char('\t') +
                           item.NomeUnidade + QLatin1Char('\t') +
                           comum::Format(item.Quantidade, QStringLiteral("###,###,##0")) + QLatin1Char('\t') +
                           (p.Peso ? comum::Format(*p.Peso, QStringLiteral("###,##0.00")) : QString()) +
                           QLatin1Char('\t') + comum::Format(pesoLinha, QStringLiteral("###,###,##0")) +
                           QStringLiteral("\r\n"));
                }
                total =
                    QStringLiteral("Peso Total (Kg.)\t") + comum::Format(soma, QStringLiteral("###,###,###,###,##0"));
            }
            // Applied once the last row's line break has moved the caret, so the lines go above
            // and below the total and not around the items.
            Contorno(ContornoTopo | ContornoBase);
            Preset(&TabulacaoTotal);
            Insere(total);
            Insere(QStringLiteral("\r\n"));
            // Both calls act on the paragraph after the total, since the line break before them
            // has moved the caret there.
            Contorno(ContornoTopo << 8);
            Contorno(ContornoBase << 8);
            de = cursor_.position();
        }
        c = Procura(doc_, marcador, de);
    }
    // Only after a table was put in: otherwise the caret stands in an unrelated paragraph.
    if (inseriu) Preset(&FormatoPadrao);
}

// The amount as a number, with its words in brackets. The text is the same for all occurrences, so
// it is built once.
void Mesclador::TotalVenda(const QString& marcador) {
    const QString valor = comum::Format(venda_.TotalVenda, Moeda) + QStringLiteral(" (") +
                          comum::ValorPorExtenso(TextoSimples(venda_.TotalVenda), true, opcoes_.moedas) +
                          QLatin1Char(')');
    for (QTextCursor c = Procura(doc_, marcador, 0); !c.isNull(); c = Procura(doc_, marcador, cursor_.position())) {
        Seleciona(c);
        Preto();
        cursor_.removeSelectedText();
        Insere(valor);
    }
}

// Writes two lines for each instalment, with the value and the due date. The first placeholder
// also gets a line break before the list, the further ones do not. Without instalments the
// placeholders are still removed.
void Mesclador::ParcelasValor(const QString& marcador) {
    QTextCursor c = Procura(doc_, marcador, 0);
    if (c.isNull()) return;
    Seleciona(c);
    Preto();
    cursor_.removeSelectedText();
    Insere(QStringLiteral("\r\n"));
    const qsizetype n = venda_.Parcelas.size();
    // Has no condition of its own: the loop ends when the search after the last inserted list
    // finds no more placeholders.
    for (bool primeira = true;; primeira = false) {
        if (!primeira) {
            // The further placeholders are removed (the backspace, character 8, of the form's text).
            Seleciona(c);
            Preto();
            cursor_.removeSelectedText();
        }
        Preset(&TabulacaoParcelas);
        // Counted from 0 but printed from 1. A blank paragraph parts two instalments; the last has
        // none after it, which is what the test on i + 1 does.
        for (qsizetype i = 0; i < n; ++i) {
            const ParcelaMesclagem& p = venda_.Parcelas.at(i);
            Insere(QStringLiteral("Parcela ") + QString::number(i + 1) + QStringLiteral(" - \tValor: ") +
                   comum::Format(p.Valor, Moeda) + QStringLiteral(" (") +
                   comum::ValorPorExtenso(TextoSimples(p.Valor), true, opcoes_.moedas) + QStringLiteral(")\r\n") +
                   QStringLiteral("\tVencimento: ") + DataPorExtenso(p.DataVencto) + QStringLiteral(".\r\n") +
                   (i + 1 < n ? QStringLiteral("\r\n") : QString()));
        }
        c = Procura(doc_, marcador, cursor_.position());
        if (c.isNull()) break;
    }
    // Runs once, after the last list, on the paragraph where the caret was left.
    Preset(&FormatoPadrao);
}

// Writes a borderless table of three columns: when the instalment is due, its share and its
// amount. Unlike the product lists this is a real QTextTable, with one row per instalment. With no
// instalments the placeholder stays in the text.
void Mesclador::ParcelasPorcentagem(const QString& marcador) {
    const qsizetype n = venda_.Parcelas.size();
    for (QTextCursor c = Procura(doc_, marcador, 0); !c.isNull();) {
        Seleciona(c);
        // Happens before the instalments are looked at, so the paragraph loses its indents even
        // when no table follows.
        Recuos(0, 0);
        int de = c.selectionStart() + 1;
        if (n > 0) {
            cursor_.removeSelectedText();
            Negrito(false);
            Preto();
            // Tables do not nest: inside a table cell the placeholder is only removed.
            if (!cursor_.currentTable()) {
                QTextTableFormat formato;
                formato.setBorder(0);
                formato.setCellPadding(1);
                formato.setCellSpacing(0);
                formato.setLeftMargin(TwipsParaUnidades(1134));
                // The columns add up to 7700 twips, starting 1134 twips from the left.
                formato.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, TwipsParaUnidades(4150)),
                                                   QTextLength(QTextLength::FixedLength, TwipsParaUnidades(950)),
                                                   QTextLength(QTextLength::FixedLength, TwipsParaUnidades(2600))});
                QTextTable* tabela = cursor_.insertTable(static_cast<int>(n), 3, formato);
                // Counts the instalments after signature, so a down payment in row 0 does not
                // advance it. With one, row 1 has k = 1 and reads Dias[0] and Percentuais[1];
                // without one, row 0 does. Percentuais[0] belongs to the down payment alone.
                int k = 0;
                for (int i = 0; i < n; ++i) {
                    QString texto1, texto2;
                    if (i == 0 && venda_.Entrada) {
                        texto1 = QStringLiteral("Na assinatura do pedido (entrada)");
                        texto2 = Percentual(venda_.Percentuais[0]);
                    } else if (++k <= 4) {
                        texto1 = venda_.Dias[static_cast<size_t>(k - 1)].trimmed() +
                                 QStringLiteral(" dias após assinatura do pedido");
                        texto2 = Percentual(venda_.Percentuais[static_cast<size_t>(k)]);
                    }
                    // Past the fourth instalment after signature there are no day or share fields.
                    const QString texto3 = comum::Format(venda_.Parcelas.at(i).Valor, Moeda);
                    const QString textos[3] = {texto1, texto2, texto3};
                    for (int col = 0; col < 3; ++col) {
                        QTextCursor celula = tabela->cellAt(i, col).firstCursorPosition();
                        QTextBlockFormat b = celula.blockFormat();
                        // The descriptions are set left; shares and amounts are set right, so that
                        // their digits line up.
                        b.setAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignRight);
                        b.setLeftMargin(0);
                        b.setTextIndent(0);
                        celula.setBlockFormat(b);
                        celula.insertText(textos[col], escrita_);
                    }
                }
                // The search goes on behind the table, so its own cells are not searched again.
                de = tabela->lastPosition() + 1;
                // Leaves the caret in the amount of the first row, which exists because n is above
                // zero here.
                cursor_ = tabela->cellAt(0, 2).firstCursorPosition();
            } else {
                de = cursor_.position();
            }
        }
        c = Procura(doc_, marcador, de);
    }
}

} // namespace

// Replaces all occurrences of campo and returns how many there were. The value takes the
// placeholder's format but is always black, and its line breaks start new paragraphs. An empty
// valor simply removes the placeholder, an empty campo changes nothing.
int SubstituindoCampo(QTextDocument& documento, const QString& campo, const QString& valor, QTextCursor* caret) {
    // Kept as a number, not as a cursor, because a cursor would be shifted by the replacements
    // made before it.
    const int lembrada = caret ? caret->position() : 0;
    int trocas = 0;
    if (!campo.isEmpty()) {
        QTextCursor c = Procura(documento, campo, 0);
        while (!c.isNull()) {
            // Read before the removal, when the placeholder's first character can still be asked
            // for its format.
            QTextCharFormat formato = FormatoEm(documento, c.selectionStart());
            formato.setForeground(QColor(Qt::black));
            c.removeSelectedText();
            InsereTexto(c, valor, formato);
            ++trocas;
            // On after the inserted value, so a value holding the placeholder is not met again.
            c = Procura(documento, campo, c.position());
        }
    }
    if (caret) {
        const int fim = documento.characterCount() - 1;
        // The replacements may have shortened the document, so the remembered position is brought
        // back inside it. The selection then starts there and runs for the length of valor, cut at
        // the document's end.
        const int inicio = qBound(0, lembrada, fim);
        QTextCursor volta(&documento);
        volta.setPosition(inicio);
        volta.setPosition(qMin(fim, inicio + static_cast<int>(valor.size())), QTextCursor::KeepAnchor);
        *caret = volta;
    }
    return trocas;
}

// Runs the whole merge on the document itself. The caret is optional; one that belongs to another
// document is not used as the start, and the merge then begins from the top.
void Mesclando(QTextDocument& documento, const VendaMesclagem& venda, comum::BancoDados& banco,
               const OpcoesMesclagem& opcoes, QTextCursor* caret) {
    QTextCursor inicio = caret && caret->document() == &documento ? *caret : QTextCursor(&documento);
    Mesclador m(documento, venda, banco, opcoes, inicio);
    // Both reads come before the edit block opens, so the message about a missing customer is not
    // shown while the document's changes are being held together.
    m.LeCliente();
    m.LeEmpresa();
    // One undo step for the whole merge.
    QTextCursor lote(&documento);
    lote.beginEditBlock();
    try {
        for (const ListaCampos& lista : ListasDeCampos())
            for (const QString& campo : lista.campos)
                m.MesclaCampo(campo);
    } catch (...) {
        // The edit block must be closed on failure as well, or the document would stay in the
        // middle of an edit. The exception goes on to the caller, the fields already merged stay
        // merged and caret is not updated.
        lote.endEditBlock();
        throw;
    }
    lote.endEditBlock();
    // Gives the caller the place where the last insertion left the caret.
    if (caret) *caret = m.cursor();
}

} // namespace vendas
