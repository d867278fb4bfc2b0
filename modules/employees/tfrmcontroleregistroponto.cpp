/*
 * Shows one employee's time sheet for a month's period and lets the user correct, print and close
 * it. Carregar is the centre: it asks the server for two packets, the day rows and the totals, and
 * from them sets up the columns, the one-row print data set, the total labels and the buttons. The
 * actions that change marks or absences work on the server and then call Carregar again, so the
 * grid is not patched locally. Printing and closing reuse the loaded data, and therefore first
 * reload it if the month in the picker has changed.
 */
#include "tfrmcontroleregistroponto.h"
#include "ui_tfrmcontroleregistroponto.h"

#include "abrirformulario.h"
#include "bancohoras.h"
#include "dmbelvane.h"
#include "funcionariosconstantes.h"
#include "modeloconjuntodados.h"
#include "udmrelatorios.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjentidades.h"
#include "uobjfuncionarios.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QJsonArray>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The text of this column begins with the date as dd/MM/yyyy, which btnLancarFaltaClick relies on
// to learn the day of a row.
const QString campoDia = QStringLiteral("TDIASEMANA");
const QString campoMotivoFalta = QStringLiteral("TMOTIVO_FALTA");
// Mark columns and their key columns share a suffix: E or S for entry or exit, then the cycle
// number. DDATAHORAPONTO_E2 is the second entry's time and CHAVE_MARCACAO_E2 the key of its
// record.
const QString prefixoMarcacao = QStringLiteral("DDATAHORAPONTO_");
const QString prefixoChave = QStringLiteral("CHAVE_MARCACAO_");

// Odd rows white, even rows light grey, the selected cells light yellow;
// the text always black.
class PinturaFolhaPonto final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Rows count from zero here, so the first row on screen has index 0 and is white.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const bool selecionada = opcao->state & QStyle::State_Selected;
        // The selected state is remembered and then cleared, because the style would otherwise
        // paint its own highlight and text colour over the ones chosen below.
        opcao->state &= ~QStyle::State_Selected;
        opcao->backgroundBrush = selecionada             ? QColor(234, 226, 128)
                                 : indice.row() % 2 == 0 ? QColor(Qt::white)
                                                         : QColor(218, 218, 218);
        opcao->palette.setColor(QPalette::Text, Qt::black);
    }
};

// Turns a total, held as a number of hours, into the text shown on the labels and on the printed
// sheet, so both show the same format.
QString textoHoras(const TClientDataSet &totais, const char *campo)
{
    return ObterQtdHoras(false, totais.FieldByName(QLatin1String(campo))->AsFloat());
}

} // namespace

// The order matters: Carregar, called at the end, uses the schedule key, the month in the picker,
// the employee's data and the trip sheet setting, so all of them must be filled before it.
TfrmControleRegistroPonto::TfrmControleRegistroPonto(QWidget *AOwner, int aChaveFuncionario)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmControleRegistroPonto>()), FChaveFuncionario(aChaveFuncionario)
{
    ui->setupUi(this);
    // Opens at a size a 1366x768 screen holds whole; the user may enlarge it.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    cdsRegistrosPonto = new TClientDataSet(this);
    cdsRegistrosPonto->setObjectName(QStringLiteral("cdsRegistrosPonto"));
    cdsDadosImpressaoFolhaPonto = new TClientDataSet(this);
    cdsDadosImpressaoFolhaPonto->setObjectName(QStringLiteral("cdsDadosImpressaoFolhaPonto"));
    // The grid reads the day rows through this model. Tying its selection to the data set makes
    // the current record follow the current row, which btnPlanilhaViagensClick depends on.
    m_modelo = new ModeloConjuntoDados(cdsRegistrosPonto, this);
    ui->grdControleRegistroPontos->setModel(m_modelo);
    m_modelo->sincronizarSelecao(ui->grdControleRegistroPontos->selectionModel());
    ui->grdControleRegistroPontos->setItemDelegate(new PinturaFolhaPonto(ui->grdControleRegistroPontos));

    // Connects a button to a member function, running it inside ExecutarEntrada like the two
    // transfer buttons below, which need their own lambdas because they pass a number of days.
    const auto ligar = [this](QPushButton *botao, void (TfrmControleRegistroPonto::*acao)()) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { ExecutarEntrada([this, acao] { (this->*acao)(); }); });
    };
    ligar(ui->btnCarregar, &TfrmControleRegistroPonto::Carregar);
    ligar(ui->btnNovoRegistro, &TfrmControleRegistroPonto::btnNovoRegistroClick);
    ligar(ui->btnDesconsiderar, &TfrmControleRegistroPonto::btnDesconsiderarClick);
    ligar(ui->btnLancarFalta, &TfrmControleRegistroPonto::btnLancarFaltaClick);
    ligar(ui->btnPlanilhaViagens, &TfrmControleRegistroPonto::btnPlanilhaViagensClick);
    ligar(ui->btnImprimir, &TfrmControleRegistroPonto::btnImprimirClick);
    ligar(ui->btnFecharPeriodo, &TfrmControleRegistroPonto::btnFecharPeriodoClick);
    connect(ui->btnTransferirProxima, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { TransferirMarcacao(1); }); });
    connect(ui->btnTransferirAnterior, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { TransferirMarcacao(-1); }); });

    // Read once for the life of the form and sent with each load; the schedule is not looked up
    // again when the month changes.
    FChaveHorarioTrabalho = MetodoToInt(QStringLiteral("TBD_HorariosTrabalho.SQLHorarioTrabalhoFuncionario"),
                                        {AddParamInt(QString(FuncionariosIds::ParametroFuncionario), FChaveFuncionario)});
    // The current month comes from the server's clock, not the workstation's, and the picker is
    // set to its first day.
    const QDate hoje = DataHoraServidor().date();
    ui->dtpMesReferencia->setDate(QDate(hoje.year(), hoje.month(), 1));
    const TCadastroEntidade funcionario(FChaveFuncionario);
    FNomeFuncionario = funcionario.descricao();
    ui->pnlFuncionario->setText(FNomeFuncionario);
    FPIS_Funcionario = funcionario.NumeroPIS();
    FCTPS_Funcionario = funcionario.NumeroCTPS() + QStringLiteral(" / ") + funcionario.SerieCTPS();
    FDataAdmissao = funcionario.DataAdmissao();
    // A key of zero means no job is registered; the job's name then stays empty on the printed
    // sheet.
    if (funcionario.ChaveCargo() != 0)
        FCargo_Funcionario = TCargosFuncionarios(funcionario.ChaveCargo()).Descricao();
    FUsarMarcacaoPLanilhaViagens =
        dm->Instancia()->Configuracoes().Funcionarios().AsBoolean(QString(FuncionariosIds::UsarMarcacaoPlanilha));
    Carregar();
}

// The Ui type is complete only in this source, so the unique_ptr must be destroyed from here.
TfrmControleRegistroPonto::~TfrmControleRegistroPonto() = default;

// The first and last day of the sheet for the month in the picker. The configured starting day
// takes part, so a period need not match the calendar month. It is computed anew on each call and
// follows the picker, not the last load; callers that use loaded data with it must first make sure
// the two agree.
PeriodoPonto TfrmControleRegistroPonto::Periodo() const
{
    return PeriodoDoMes(ui->dtpMesReferencia->date(),
                        dm->Instancia()->Configuracoes().Funcionarios().AsInteger(QString(FuncionariosIds::DiaInicioPeriodo)));
}

// Replaces everything on screen with the server's answer for the period. The columns are set up
// after SetData because the fields come with the packet, and the print row is built before the
// user can print or close.
void TfrmControleRegistroPonto::Carregar()
{
    // Remembers which month the data belongs to, for CarregarSeMudouMes to compare with the
    // picker.
    FUltimaDataCarregada = ui->dtpMesReferencia->date();
    const PeriodoPonto periodo = Periodo();
    const QList<TDataPacket> pacotes = TMetodosRest::RestToListaDadosCds(
        QString(FuncionariosIds::GetRegistrosPonto),
        {AddParamInt(FChaveFuncionario), AddParamInt(FChaveHorarioTrabalho),
         AddParamInt(dm->Instancia()->InformacoesEmpresa.Codigo), AddParamDt(periodo.inicio), AddParamDt(periodo.fim)});
    // The rows are in packet 0 and the totals in packet 1; with fewer than two there is nothing
    // valid to index below.
    if (pacotes.size() < 2)
        TMensagens::Abortar(QStringLiteral("O servidor não respondeu os registros de ponto do período."));
    cdsRegistrosPonto->SetData(pacotes[0]);
    TClientDataSet totais;
    totais.SetData(pacotes[1]);
    // The number of mark pairs varies with the period, so the totals say how many entry and exit
    // columns to prepare.
    DefinirColunas(totais.FieldByName(QStringLiteral("QTDMAXIMACICLOS"))->AsInteger());
    MontarImpressao(totais);
    MostrarTotais(totais);
    AplicarRegrasEdicao();
    ui->grdControleRegistroPontos->resizeColumnsToContents();
}

// Changing the month does not load by itself: the picker may already show April while the grid
// still holds March. Actions that use the loaded data call this first.
void TfrmControleRegistroPonto::CarregarSeMudouMes()
{
    if (ui->dtpMesReferencia->date() != FUltimaDataCarregada)
        Carregar();
}

// Gives the columns of the loaded packet their titles, visibility and cell text. Fields are looked
// up with FindField, so a column absent from the packet is simply skipped.
void TfrmControleRegistroPonto::DefinirColunas(int AQtdMaximaCiclos)
{
    const struct
    {
        const char *campo;
        const char *titulo;
    } titulos[] = {{"TDIASEMANA", "Dia"},           {"THORAS_NORMAIS", "Normais"},
                   {"THORAS_FALTAS", "Faltas"},     {"THORAS_EXTRAS", "Extras"},
                   {"THORAS_EXTRAS_INTERVALO", "Ext. Interv."}, {"THORAS_NOTURNAS", "Noturnas"},
                   {"THORAS_TOTAL", "Total"},       {"THORAS_BANCO", "Banco de horas"}};
    for (const auto &t : titulos) {
        if (TField *campo = cdsRegistrosPonto->FindField(QLatin1String(t.campo)))
            campo->SetDisplayLabel(QString::fromUtf8(t.titulo));
    }
    // Hidden but still needed: the effective date and the absence reason are read by textoMarcacao
    // for each mark cell.
    for (const char *oculto : {"TMARCACOES", "DDATA_EFETIVA", "TMOTIVO_FALTA"}) {
        if (TField *campo = cdsRegistrosPonto->FindField(QLatin1String(oculto)))
            campo->SetVisible(false);
    }
    if (TField *intervalo = cdsRegistrosPonto->FindField(QStringLiteral("THORAS_EXTRAS_INTERVALO")))
        intervalo->SetVisible(
            dm->Instancia()->Configuracoes().Funcionarios().AsBoolean(QString(FuncionariosIds::ControlarExtraIntervalo)));
    // A mark cell shows the mark's time (and its day when the mark falls on
    // another calendar day), or the day's absence in its place.
    const auto textoMarcacao = [](const TField &campo) {
        const TClientDataSet *dados = campo.DataSet();
        const QString motivo = dados->FieldByName(campoMotivoFalta)->AsString();
        if (!motivo.trimmed().isEmpty())
            return motivo;
        if (campo.IsNull())
            return QString();
        const QDateTime instante = campo.AsDateTime();
        const QDate dia = dados->FieldByName(QString(FuncionariosIds::CampoDataEfetiva))->AsDateTime().date();
        return instante.toString(instante.date() == dia ? QStringLiteral("HH:mm") : QStringLiteral("dd/MM HH:mm"));
    };
    // With a maximum of 2 the suffixes are E1, S1, E2 and S2, titled "Entr. 1", "Saída 1", "Entr.
    // 2" and "Saída 2"; a maximum of zero prepares none.
    for (int n = 1; n <= AQtdMaximaCiclos; ++n) {
        for (const auto &[tipo, titulo] : {std::pair{u'E', QStringLiteral("Entr. ")}, std::pair{u'S', QStringLiteral("Saída ")}}) {
            const QString sufixo = QChar(tipo) + QString::number(n);
            // The key stays in the data set for MarcacaoSelecionada to find, but the user has no
            // use for it.
            if (TField *chave = cdsRegistrosPonto->FindField(prefixoChave + sufixo))
                chave->SetVisible(false);
            if (TField *marcacao = cdsRegistrosPonto->FindField(prefixoMarcacao + sufixo)) {
                marcacao->SetDisplayLabel(titulo + QString::number(n));
                marcacao->OnGetText = textoMarcacao;
            }
        }
    }
}

// Builds the single row that heads and sums up the printed sheet: company, employee, period and
// totals. Closing the period also reads its hours from here, so the row must be rebuilt whenever
// the totals are.
void TfrmControleRegistroPonto::MontarImpressao(const TClientDataSet &ATotais)
{
    // Text fields need a length, while typed ones take zero because their size follows from the
    // type.
    const auto texto = [](const char *nome, int tamanho) { return TFieldDef{QLatin1String(nome), ftString, tamanho, false}; };
    const auto tipado = [](const char *nome, TFieldType tipo) { return TFieldDef{QLatin1String(nome), tipo, 0, false}; };
    cdsDadosImpressaoFolhaPonto->FieldDefs() = {
        texto("EMPRESA", 255),       texto("CNPJ", 20),          texto("IE", 20),
        tipado("COD_FUNCIONARIO", ftInteger), texto("FUNCIONARIO", 250), texto("PIS", 20),
        texto("CTPS", 40),           tipado("DATA_ADMISSAO", ftDate), texto("CARGO_FUNCIONARIO", 255),
        texto("HORAS_NORMAIS", 10),  texto("HORAS_FALTANTES", 10), texto("HORAS_EXTRAS", 10),
        texto("HORAS_NOTURNAS", 10), texto("HORAS_NOTURNAS_ADICIONAIS", 10), texto("CARGA_HORARIA", 10),
        texto("TOTAL_HORAS", 10),    texto("HORAS_EXTRAS_INTERVALO", 10), texto("HORAS_BANCO", 10),
        tipado("DATA_INICIAL", ftDate), tipado("DATA_FINAL", ftDate), tipado("NHORAS_EXTRAS", ftFloat),
        tipado("NHORAS_FALTANTES", ftFloat)};
    cdsDadosImpressaoFolhaPonto->CreateDataSet();
    cdsDadosImpressaoFolhaPonto->Append();
    const auto campo = [this](const char *nome) { return cdsDadosImpressaoFolhaPonto->FieldByName(QLatin1String(nome)); };
    const TInstancia::TInformacoesEmpresa &empresa = dm->Instancia()->InformacoesEmpresa;
    campo("EMPRESA")->SetAsString(empresa.RazaoSocial);
    campo("CNPJ")->SetAsString(empresa.CNPJ);
    campo("IE")->SetAsString(empresa.IE);
    campo("COD_FUNCIONARIO")->SetAsInteger(FChaveFuncionario);
    campo("FUNCIONARIO")->SetAsString(FNomeFuncionario);
    campo("CARGO_FUNCIONARIO")->SetAsString(FCargo_Funcionario);
    campo("PIS")->SetAsString(FPIS_Funcionario);
    campo("CTPS")->SetAsString(FCTPS_Funcionario);
    // Without a valid admission date the field is left null instead of receiving an invalid value.
    if (FDataAdmissao.isValid())
        campo("DATA_ADMISSAO")->SetValue(FDataAdmissao);
    // Pairs each print field with the total it comes from; the names differ, as in TOTAL_HORAS,
    // which takes the hours worked.
    const struct
    {
        const char *destino;
        const char *origem;
    } horas[] = {{"HORAS_NORMAIS", "QTDHORASNORMAIS"},
                 {"HORAS_FALTANTES", "QTDHORASFALTANTES"},
                 {"HORAS_EXTRAS", "QTDHORASEXTRAS"},
                 {"HORAS_EXTRAS_INTERVALO", "QTDHORASEXTRASINTERVALO"},
                 {"HORAS_NOTURNAS", "QTDHORASNOTURNAS"},
                 {"HORAS_NOTURNAS_ADICIONAIS", "QTDHORASNOTURNASADICIONAIS"},
                 {"TOTAL_HORAS", "QTDHORASTRABALHADAS"},
                 {"HORAS_BANCO", "QTDHORASBANCO"},
                 {"CARGA_HORARIA", "CARGAHORARIATOTAL"}};
    for (const auto &h : horas)
        campo(h.destino)->SetAsString(textoHoras(ATotais, h.origem));
    // These two totals are kept a second time as numbers, since btnFecharPeriodoClick sends them
    // to the server and the formatted text would not serve.
    campo("NHORAS_FALTANTES")->SetAsFloat(ATotais.FieldByName(QStringLiteral("QTDHORASFALTANTES"))->AsFloat());
    campo("NHORAS_EXTRAS")->SetAsFloat(ATotais.FieldByName(QStringLiteral("QTDHORASEXTRAS"))->AsFloat());
    const PeriodoPonto periodo = Periodo();
    campo("DATA_INICIAL")->SetValue(periodo.inicio);
    campo("DATA_FINAL")->SetValue(periodo.fim);
    cdsDadosImpressaoFolhaPonto->Post();
}

void TfrmControleRegistroPonto::MostrarTotais(const TClientDataSet &ATotais)
{
    ui->lblTotalHorasExtrasIntervalo->setText(QStringLiteral("Total de horas extras de intervalo = ")
                                              + textoHoras(ATotais, "QTDHORASEXTRASINTERVALO"));
    ui->lblTotalHorasNormais->setText(QStringLiteral("Total de horas normais = ") + textoHoras(ATotais, "QTDHORASNORMAIS"));
    ui->lblTotalHorasNoturnas->setText(QStringLiteral("Total de horas noturnas = ") + textoHoras(ATotais, "QTDHORASNOTURNAS"));
    ui->lblTotalHorasNoturnasAdicionais->setText(QStringLiteral("Total de horas noturnas adicionais = ")
                                                 + textoHoras(ATotais, "QTDHORASNOTURNASADICIONAIS"));
    ui->lblTotalHorasFaltantes->setText(QStringLiteral("Total de horas faltantes = ")
                                        + textoHoras(ATotais, "QTDHORASFALTANTES"));
    ui->lblTotalHorasExtras->setText(QStringLiteral("Total de horas extras = ") + textoHoras(ATotais, "QTDHORASEXTRAS"));
    ui->lblTotalHoras->setText(QStringLiteral("Total de horas = ") + textoHoras(ATotais, "QTDHORASTRABALHADAS"));
    // The hour bank line combines two figures: the accumulated balance and the hours of this
    // period.
    ui->lblBancoHoras->setText(TextoBancoHoras(ATotais.FieldByName(QStringLiteral("SALDOBANCOHORAS"))->AsFloat(),
                                               ATotais.FieldByName(QStringLiteral("QTDHORASBANCO"))->AsFloat()));
}

// Sets the buttons according to whether the sheet has rows and whether the server holds the period
// as closed. It runs at the end of each load, so the state follows the data just received.
void TfrmControleRegistroPonto::AplicarRegrasEdicao()
{
    const PeriodoPonto periodo = Periodo();
    const bool vazio = cdsRegistrosPonto->IsEmpty();
    const bool fechado = TRegistroPonto::PeriodoFechado(FChaveFuncionario, periodo.inicio, periodo.fim);
    const bool bloqueado = vazio || fechado;
    // An empty sheet still accepts a new record, whereas the buttons that act on existing marks
    // need rows and an open period.
    ui->btnNovoRegistro->setEnabled(vazio || !fechado);
    ui->btnDesconsiderar->setEnabled(!bloqueado);
    // The trip sheet button disappears when the setting is off, and is merely disabled when the
    // period is closed or empty.
    ui->btnPlanilhaViagens->setVisible(FUsarMarcacaoPLanilhaViagens);
    ui->btnPlanilhaViagens->setEnabled(FUsarMarcacaoPLanilhaViagens && !bloqueado);
    ui->btnTransferirAnterior->setEnabled(!bloqueado);
    ui->btnTransferirProxima->setEnabled(!bloqueado);
    ui->btnFecharPeriodo->setEnabled(!bloqueado);
}

// Tells whether the current cell is a mark cell and gives the key of its mark. True with a key of
// zero means a mark column whose cell holds no mark, so callers must test the key before opening a
// record.
bool TfrmControleRegistroPonto::MarcacaoSelecionada(int &AChave) const
{
    AChave = 0;
    if (cdsRegistrosPonto->IsEmpty())
        return false;
    // There may be no current column; the name is then empty, matches neither prefix and the
    // result is false.
    const TField *campo = m_modelo->campo(ui->grdControleRegistroPontos->currentIndex().column());
    const QString nome = campo ? campo->FieldName() : QString();
    const bool entrada = nome.contains(prefixoMarcacao + u'E');
    if (!entrada && !nome.contains(prefixoMarcacao + u'S'))
        return false;
    // Skips the prefix and the letter: DDATAHORAPONTO_E2 leaves "2", which leads to
    // CHAVE_MARCACAO_E2.
    const QString digitos = nome.mid(prefixoMarcacao.size() + 1);
    const TField *chave = cdsRegistrosPonto->FindField(prefixoChave + (entrada ? u'E' : u'S') + digitos);
    AChave = chave && !chave->IsNull() ? chave->AsInteger() : 0;
    return true;
}

void TfrmControleRegistroPonto::btnNovoRegistroClick()
{
    if (TMetodosFuncionarios *funcionarios = DllFuncionarios(); funcionarios->RegistroPonto)
        funcionarios->RegistroPonto(FChaveFuncionario);
    // The registration takes place outside this form, so only a new load can show its result.
    Carregar();
}

// Marks the selected punch as disregarded, keeping its record and storing the reason. Cancelling
// the question or the reason box leaves everything as it was, without a reload.
void TfrmControleRegistroPonto::btnDesconsiderarClick()
{
    int chave = 0;
    if (!MarcacaoSelecionada(chave))
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você realmente deseja desconsiderar a marcação de ponto selecionada?")))
        return;
    QString motivo;
    if (!BoxTexto(QStringLiteral("Motivo"), QStringLiteral("Motivo da desconsideração"), motivo, 250))
        return;
    if (chave != 0) {
        TRegistroPonto registro(chave);
        // The key comes from the last load; the record is checked for content before it is
        // changed.
        if (!registro.GetVazio()) {
            registro.setTipoRegistro(trmDesconsiderado);
            registro.setDesconsiderado(true);
            registro.setMotivo(motivo.left(100));
            if (registro.Gravar())
                TMensagens::Avisar(QStringLiteral("O registro de ponto foi desconsiderado com sucesso."));
        }
    }
    Carregar();
}

// Moves the selected mark to the next day (1) or the previous one (-1). Only the effective date
// changes, never the time of the punch: a mark made at 22:00 on 10/03 and moved forward belongs to
// 11/03 and is shown there as "10/03 22:00".
void TfrmControleRegistroPonto::TransferirMarcacao(int ADias)
{
    int chave = 0;
    if (!MarcacaoSelecionada(chave))
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você realmente deseja alterar a data efetiva da marcação?")))
        return;
    if (chave != 0) {
        TRegistroPonto registro(chave);
        if (!registro.GetVazio()) {
            registro.setDataEfetiva(registro.DataEfetiva().addDays(ADias));
            registro.Gravar();
        }
    }
    Carregar();
}

// Launches one absence reason on all the selected days in a single request.
void TfrmControleRegistroPonto::btnLancarFaltaClick()
{
    QItemSelectionModel *selecao = ui->grdControleRegistroPontos->selectionModel();
    // With nothing selected, the row of the current cell is taken, so placing the cursor on a day
    // is enough.
    if (!cdsRegistrosPonto->IsEmpty() && !selecao->hasSelection() && ui->grdControleRegistroPontos->currentIndex().isValid())
        selecao->select(ui->grdControleRegistroPontos->currentIndex(),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QList<int> linhas;
    // The selection lists cells, not rows: three cells selected on one day would send that day
    // three times if repeated rows were not dropped.
    for (const QModelIndex &indice : selecao->selectedIndexes()) {
        if (!linhas.contains(indice.row()))
            linhas.append(indice.row());
    }
    QJsonArray datas;
    const TField *dia = cdsRegistrosPonto->FindField(campoDia);
    for (const int linha : std::as_const(linhas)) {
        // Only the first ten characters are the date; what follows them is ignored, and a row
        // whose text does not begin with a valid date is left out.
        const QDate diaLinha = QDate::fromString(cdsRegistrosPonto->TextoNoRegistro(linha, dia).left(10),
                                             QStringLiteral("dd/MM/yyyy"));
        if (diaLinha.isValid())
            datas.append(DataParaSerial(diaLinha));
    }
    if (datas.isEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhuma data foi selecionada."));
        return;
    }
    const QVariant motivo = ComboBox(
        QStringLiteral("Lançamento de faltas"), QStringLiteral("Informe o motivo da falta"),
        QString(FuncionariosIds::ListaMotivosFalta), {}, QStringLiteral("TDESCRICAO"), QStringLiteral("CHAVE"), QVariant(),
        [](QVariant &) {
            // Lets the user open the absence reasons registry from within the choice of a reason.
            if (TMetodosFuncionarios *funcionarios = DllFuncionarios(); funcionarios->CadastroMotivosFalta)
                funcionarios->CadastroMotivosFalta();
            return true;
        });
    // No choice can arrive as an invalid, a null or a zero value; each of them ends the action
    // with nothing sent.
    if (!motivo.isValid() || motivo.isNull() || motivo.toInt() == 0)
        return;
    if (!TMetodosRest::RestToBln(QString(FuncionariosIds::LancarFaltaFuncionario),
                                 {AddParamInt(dm->Instancia()->InformacoesEmpresa.Codigo), AddParamInt(FChaveFuncionario),
                                  AddParamInt(motivo.toInt()), AddParamJSon(datas)},
                                 true))
        return;
    TMensagens::Avisar(QStringLiteral("faltas lançadas com sucesso."));
    Carregar();
}

void TfrmControleRegistroPonto::btnPlanilhaViagensClick()
{
    if (cdsRegistrosPonto->IsEmpty())
        return;
    // The day is that of the current record, which the model keeps in step with the grid's current
    // row.
    const QDate dia = cdsRegistrosPonto->FieldByName(QString(FuncionariosIds::CampoDataEfetiva))->AsDateTime().date();
    if (TMetodosFuncionarios *funcionarios = DllFuncionarios(); funcionarios->UtilizarMarcoesPlanilhaViagens)
        funcionarios->UtilizarMarcoesPlanilhaViagens(FChaveFuncionario, DataParaSerial(dia));
    Carregar();
}

// Prints the loaded sheet. The reload comes first so that the rows, the summary row and the dates
// in the report's heading refer to the same month.
void TfrmControleRegistroPonto::btnImprimirClick()
{
    CarregarSeMudouMes();
    const PeriodoPonto periodo = Periodo();
    // The report reads the form's own data sets: the day rows as the main source and the single
    // summary row as the auxiliary one.
    DMRelatorios->frxDBRelatorio.DataSet = cdsRegistrosPonto;
    DMRelatorios->frxDBRelatorioAux.DataSet = cdsDadosImpressaoFolhaPonto;
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptFolhaPonto.fr3"),
                                    QStringLiteral("Relatório Espelho de Ponto Eletrônico"), QStringLiteral("De %s até %s"),
                                    {periodo.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                     periodo.fim.toString(QStringLiteral("dd/MM/yyyy"))},
                                    nullptr, true);
}

// Closes the period on the server with the overtime and missing hours of the loaded sheet. The
// month is brought up to date first, or the hours of one month would be sent with the dates of
// another.
void TfrmControleRegistroPonto::btnFecharPeriodoClick()
{
    CarregarSeMudouMes();
    const PeriodoPonto periodo = Periodo();
    // Asked again at the moment of closing, as the period may have been closed elsewhere since the
    // buttons were set. The reload then brings the buttons to the closed state.
    if (TRegistroPonto::PeriodoFechado(FChaveFuncionario, periodo.inicio, periodo.fim)) {
        TMensagens::Erro(QStringLiteral("Peróodo já fechado anteriormente."));
        Carregar();
        return;
    }
    if (!TMensagens::Questionar(QStringLiteral("Deseja realmente fechar o período \"%1\"?").arg(ui->dtpMesReferencia->text())))
        return;
    // An empty sheet has nothing to close: nothing is sent, nothing said.
    if (cdsRegistrosPonto->IsEmpty())
        return;
    const bool fechado = TMetodosRest::RestToBln(
        QString(FuncionariosIds::FecharPontoFuncionario),
        {AddParamInt(dm->Instancia()->InformacoesEmpresa.Codigo), AddParamInt(FChaveFuncionario), AddParamDt(periodo.inicio),
         AddParamDt(periodo.fim),
         AddParamExt(cdsDadosImpressaoFolhaPonto->FieldByName(QStringLiteral("NHORAS_EXTRAS"))->AsFloat()),
         AddParamExt(cdsDadosImpressaoFolhaPonto->FieldByName(QStringLiteral("NHORAS_FALTANTES"))->AsFloat())});
    if (!fechado) {
        TMensagens::Erro(QStringLiteral("Ocorreu um erro durante o procedimento de fechamento do período."));
        return;
    }
    TMensagens::Avisar(QStringLiteral("Período fechado com sucesso."));
    // Loading again finds the period closed and disables the buttons that change its marks.
    Carregar();
}

// The library entry: opens the time sheet of the given employee on the current month.
void ControleRegistroPonto(std::int32_t aChaveFuncionario)
{
    AbrirFormulario<TfrmControleRegistroPonto>(int(aChaveFuncionario));
}
